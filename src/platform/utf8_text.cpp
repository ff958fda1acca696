/*
 * Decodes UTF-8 one step at a time; validation and lossy decoding both loop over that step, so
 * they agree on what is ill-formed. A step is at least one byte long even on failure, which keeps
 * the loops moving.
 */
#include "platform/utf8_text.h"

namespace balcora::platform {
namespace {

constexpr std::string_view replacement_utf8 = "\xEF\xBF\xBD";

}  // namespace

Utf8Step decode_utf8_step(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return {lead, 1};

  std::size_t length = 0;
  char32_t value = 0;
  unsigned char low = 0x80;  // the range allowed for the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return {std::nullopt, 1};  // a continuation byte, C0, C1 or F5..FF
  }

  // E2 82 AC builds 0x2, then 0x82, then 0x20AC. In E2 82 41 the third byte fails at i = 2, so the
  // step spans two bytes and 41 is decoded afresh.
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) return {std::nullopt, i};
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if (next < low || next > high) return {std::nullopt, i};
    // Only the second byte can have a narrowed range; later ones may be any continuation byte.
    low = 0x80;
    high = 0xBF;
    value = (value << 6) | (next & 0x3F);
  }
  return {value, length};
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Step step = decode_utf8_step(bytes, at);
    if (!step.code_point) return false;
    at += step.length;
  }
  return true;
}

std::string decode_utf8_lossy(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  std::string text;
  // A bad part of one byte grows to three, so the spare eighth is headroom, not a bound.
  text.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8Step step = decode_utf8_step(bytes, at);
    if (step.code_point) {
      text.append(bytes.substr(at, step.length));
    } else {
      text += replacement_utf8;
    }
    at += step.length;
  }
  return text;
}

}  // namespace balcora::platform
