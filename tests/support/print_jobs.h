#pragma once
// The jobs the printing tests send on every system, so that the bytes a queue receives can be
// compared between the builds.

#include <cstdint>
#include <vector>

namespace balcora::testing_support {

// A short ESC/POS receipt: initialise, centre, a line, then a partial cut with feed.
inline std::vector<std::uint8_t> escpos_receipt() {
  return {0x1B, 0x40, 0x1B, 0x61, 0x01, 'O', 'b', 'r', 'i', 'g', 'a', 'd', 'o', 0x0A, 0x1D, 0x56, 0x41, 0x00};
}

// Every byte value once, NUL first, then `tail`.
inline std::vector<std::uint8_t> every_byte_value_then(std::vector<std::uint8_t> tail) {
  std::vector<std::uint8_t> bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

}  // namespace balcora::testing_support
