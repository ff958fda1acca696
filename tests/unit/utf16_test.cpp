// UTF-8 ↔ UTF-16 under one rule for ill-formed input: the strict forms refuse it, the lossy ones
// replace it exactly as the UTF-8 decoder does (one U+FFFD per maximal ill-formed part).

#include "platform/utf16.h"
#include "platform/utf16_length.h"
#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace balcora::platform {
namespace {

TEST(Utf16, WellFormedTextRoundTrips) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const std::vector<Case> cases = {
      {"", u""},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL is a character like any other
      {"Pão de queijo ç €", u"Pão de queijo ç €"},
      {"\xF0\x9F\x96\xA8", u"\xD83D\xDDA8"},              // beyond the BMP: a surrogate pair
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},              // U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    EXPECT_EQ(utf8_to_utf16_lossy(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    EXPECT_EQ(utf16_to_utf8(c.utf16), c.utf8) << testing::PrintToString(c.utf8);
    EXPECT_EQ(utf16_to_utf8_lossy(c.utf16), c.utf8) << testing::PrintToString(c.utf8);
    EXPECT_EQ(utf16_length(c.utf8), c.utf16.size()) << testing::PrintToString(c.utf8);
  }
}

TEST(Utf16, IllFormedUtf8IsRefusedOrReplacedAsTheDecoderDoes) {
  const std::u16string fffd = u"\xFFFD";
  struct Case {
    std::string utf8;
    std::u16string lossy;
  };
  const std::vector<Case> cases = {
      {"a\xFF" "b", u"a" + fffd + u"b"},
      {"end\xE2\x82", u"end" + fffd},                // cut at the end: one replacement
      {"\xC0\x80", fffd + fffd},                     // overlong NUL
      {"\xED\xA0\x80", fffd + fffd + fffd},          // an encoded surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
      {"\xC3" "\xC3\xA7", fffd + u"ç"},               // the next lead byte starts afresh
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_to_utf16(c.utf8), std::nullopt) << testing::PrintToString(c.utf8);
    EXPECT_EQ(utf16_length(c.utf8), std::nullopt) << testing::PrintToString(c.utf8);
    EXPECT_EQ(utf8_to_utf16_lossy(c.utf8), c.lossy) << testing::PrintToString(c.utf8);
    // The same text as the UTF-8 decoder makes of it.
    EXPECT_EQ(utf16_to_utf8(c.lossy), decode_utf8_lossy(c.utf8)) << testing::PrintToString(c.utf8);
  }
}

TEST(Utf16, UnpairedSurrogatesAreRefusedOrReplaced) {
  struct Case {
    std::u16string utf16;
    std::string lossy;
  };
  const std::vector<Case> cases = {
      {u"a\xD83D" u"b", "a\xEF\xBF\xBD" "b"},          // a high surrogate alone
      {u"\xDDA8", "\xEF\xBF\xBD"},                    // a low one alone
      {u"\xD83D", "\xEF\xBF\xBD"},                    // cut at the end
      {u"\xDDA8\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // the wrong order
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf16_to_utf8(c.utf16), std::nullopt) << testing::PrintToString(c.lossy);
    EXPECT_EQ(utf16_to_utf8_lossy(c.utf16), c.lossy) << testing::PrintToString(c.lossy);
  }
}

}  // namespace
}  // namespace balcora::platform
