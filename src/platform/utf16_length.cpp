/*
 * Measures by converting the whole text to UTF-16 and taking the result's size.
 */
#include "platform/utf16_length.h"

#include "platform/utf16.h"

namespace balcora::platform {

std::optional<std::size_t> utf16_length(std::string_view utf8) {
  const auto utf16 = utf8_to_utf16(utf8);
  if (!utf16) return std::nullopt;
  return utf16->size();
}

}  // namespace balcora::platform
