#pragma once
// Measuring text the way systems that keep it as UTF-16 do.

#include <cstddef>
#include <optional>
#include <string_view>

namespace balcora::platform {

// The number of UTF-16 code units of `utf8`: one per character of the Basic Multilingual Plane,
// two (a surrogate pair) per character beyond it. No value when `utf8` is not valid UTF-8
// (stray or truncated sequences, overlong forms, encoded surrogates, code points past U+10FFFF).
// U+0000 is a character like any other.
std::optional<std::size_t> utf16_length(std::string_view utf8);

}  // namespace balcora::platform
