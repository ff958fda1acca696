#pragma once
// UTF-8 checks of bytes read from disk: strict validation for the settings file, and lossy
// decoding for log files, which a writer may cut in the middle of a character.
//
// GLib's g_utf8_validate and g_utf8_make_valid are not used: both treat a NUL byte as invalid,
// and g_utf8_make_valid replaces each bad byte on its own instead of each bad sequence.

#include <string>
#include <string_view>

namespace balcora::platform {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// `bytes` with every ill-formed sequence replaced by U+FFFD: one replacement for each maximal
// part of a sequence that could not be completed, as the Unicode standard recommends.
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace balcora::platform
