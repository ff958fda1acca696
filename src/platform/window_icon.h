#pragma once
// Decoding the executable's own icon into the RGBA pixels a window icon takes.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace balcora::platform {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, row after row
};

// The size the icon is asked for: the system's large-icon metric, 32 when it reports none.
int window_icon_request_size(int system_metric);

// The decoded icon at `size` x `size`, or the reason it could not be made.
std::variant<RgbaImage, std::string> decode_window_icon(std::span<const std::uint8_t> png, int size);

}  // namespace balcora::platform
