#pragma once
// Converting between UTF-8 and UTF-16, for systems whose interfaces take UTF-16 text. One rule
// for ill-formed input in both directions: the strict forms give no value, the lossy ones write
// U+FFFD for it (for each maximal ill-formed part of UTF-8, as utf8_text.h decodes it, and for
// each unpaired surrogate of UTF-16).

#include <optional>
#include <string>
#include <string_view>

namespace balcora::platform {

// The UTF-16 form of `utf8`; no value when `utf8` is not valid UTF-8. U+0000 is kept.
std::optional<std::u16string> utf8_to_utf16(std::string_view utf8);

// The same, with ill-formed UTF-8 written as U+FFFD.
std::u16string utf8_to_utf16_lossy(std::string_view utf8);

// The UTF-8 form of `utf16`; no value when it holds an unpaired surrogate.
std::optional<std::string> utf16_to_utf8(std::u16string_view utf16);

// The same, with every unpaired surrogate written as U+FFFD.
std::string utf16_to_utf8_lossy(std::u16string_view utf16);

}  // namespace balcora::platform
