#include "platform/utf16_length.h"

#include <glib.h>

namespace balcora::platform {
namespace {

bool is_continuation_byte(unsigned char byte) { return (byte & 0xC0) == 0x80; }
// The lead byte of a four-byte sequence: a code point past U+FFFF.
bool is_supplementary_lead(unsigned char byte) { return byte >= 0xF0; }

}  // namespace

std::optional<std::size_t> utf16_length(std::string_view utf8) {
  // GLib's validator treats U+0000 as the end of the text, so each run between NULs is checked
  // on its own.
  for (std::size_t start = 0;;) {
    const std::size_t nul = utf8.find('\0', start);
    const std::string_view run = utf8.substr(start, nul == std::string_view::npos ? nul : nul - start);
    if (!g_utf8_validate_len(run.data(), run.size(), nullptr)) return std::nullopt;
    if (nul == std::string_view::npos) break;
    start = nul + 1;
  }
  // Valid UTF-8: every non-continuation byte starts one character.
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (!is_continuation_byte(byte)) units += is_supplementary_lead(byte) ? 2 : 1;
  }
  return units;
}

}  // namespace balcora::platform
