#pragma once
// The one UTF-8 decoder: strict validation (the settings file, names), lossy decoding (log files,
// which a writer may cut in the middle of a character) and the step the UTF-16 conversions use
// (utf16.h), so every conversion treats ill-formed input by the same rule.
//
// GLib's g_utf8_validate and g_utf8_make_valid are not used: both treat a NUL byte as invalid,
// and g_utf8_make_valid replaces each bad byte on its own instead of each bad sequence.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace balcora::platform {

// The character that starts at `at` (at < bytes.size()), or no value when the sequence there is
// ill-formed (overlong forms, surrogates, past U+10FFFF, cut short); `length` is the bytes it
// spans, and for an ill-formed one the maximal part that a later byte or the end cut short (at
// least 1): the bytes one replacement character stands for, as the Unicode standard recommends.
struct Utf8Step {
  std::optional<char32_t> code_point;
  std::size_t length = 1;
};
Utf8Step decode_utf8_step(std::string_view bytes, std::size_t at);

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// `bytes` with every ill-formed sequence replaced by U+FFFD, one for each maximal part (above).
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace balcora::platform
