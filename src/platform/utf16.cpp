/*
 * Converts by decoding one code point at a time and appending it in the other encoding. UTF-8 is
 * read through decode_utf8_step, UTF-16 through next_code_point; both move past ill-formed input
 * by at least one unit, so the loops end. The strict forms stop at the first missing code point,
 * the lossy ones put U+FFFD there and go on.
 */
#include "platform/utf16.h"

#include "platform/utf8_text.h"

#include <cstdint>

namespace balcora::platform {
namespace {

constexpr char32_t replacement_code_point = 0xFFFD;

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void append_utf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // U+1F600 minus 0x10000 is 0xF600: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200,
    // give 0xDE00.
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
}

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes one character at `at`, advancing it; no value for an unpaired surrogate (skipped).
std::optional<char32_t> next_code_point(std::u16string_view text, std::size_t& at) {
  const char16_t unit = text[at++];
  if (is_high_surrogate(unit)) {
    // A high surrogate at the end, or before anything but a low one, is consumed alone; the unit
    // after it is left for the next call, so a valid character there is not lost.
    if (at < text.size() && is_low_surrogate(text[at])) {
      const char16_t low = text[at++];
      return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
    }
    return std::nullopt;
  }
  if (is_low_surrogate(unit)) return std::nullopt;
  return unit;
}

}  // namespace

std::optional<std::u16string> utf8_to_utf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: UTF-16 never needs more units than UTF-8 has bytes.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Step step = decode_utf8_step(utf8, at);
    if (!step.code_point) return std::nullopt;
    append_utf16(out, *step.code_point);
    at += step.length;
  }
  return out;
}

std::u16string utf8_to_utf16_lossy(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Step step = decode_utf8_step(utf8, at);
    append_utf16(out, step.code_point.value_or(replacement_code_point));
    at += step.length;
  }
  return out;
}

std::optional<std::string> utf16_to_utf8(std::u16string_view utf16) {
  std::string out;
  // Only a lower bound: a single unit such as U+20AC becomes three bytes, so the string may still
  // grow.
  out.reserve(utf16.size());
  for (std::size_t at = 0; at < utf16.size();) {
    const auto c = next_code_point(utf16, at);
    if (!c) return std::nullopt;
    append_utf8(out, *c);
  }
  return out;
}

std::string utf16_to_utf8_lossy(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t at = 0; at < utf16.size();) {
    append_utf8(out, next_code_point(utf16, at).value_or(replacement_code_point));
  }
  return out;
}

}  // namespace balcora::platform
