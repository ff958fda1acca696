#pragma once
// The minisign files the signature tests read (tests/fixtures/minisign), and the base64 the
// configuration and the manifest carry them in. No crypto library: the Windows build's tests
// read the same files as the Linux build's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace balcora::testing_support {

inline std::string minisign_fixture(const std::string& name) {
  std::ifstream in(std::string(BALCORA_TEST_FIXTURES) + "/minisign/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The original alphabet with padding.
inline std::string base64(std::string_view bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      group = (group << 8) | (i < n ? static_cast<std::uint8_t>(bytes[at + i]) : 0);
    }
    for (std::size_t i = 0; i < 4; ++i) out += i <= n ? alphabet[(group >> (18 - 6 * i)) & 63] : '=';
  }
  return out;
}

}  // namespace balcora::testing_support
