#pragma once
// Bytes from the system's random source, for secrets the process makes for itself.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace balcora::platform {

// Fills `bytes` from the system's random source (getrandom on Linux, BCryptGenRandom on
// Windows). Answers the system's error text when the source cannot give them; there is no
// weaker fallback.
std::optional<std::string> fill_random(std::span<std::uint8_t> bytes);

}  // namespace balcora::platform
