// Strict UTF-8 validation (settings file) and lossy decoding (log files).

#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace balcora::platform {
namespace {

const std::string fffd = "\xEF\xBF\xBD";

TEST(Utf8Text, ValidatesAndReplacesEachBadSequenceOnce) {
  struct Case {
    std::string bytes;
    bool valid;
    std::string lossy;
  };
  const std::vector<Case> cases = {
      {"", true, ""},
      {std::string("a\0b", 3), true, std::string("a\0b", 3)},  // NUL is a character like any other
      {"\xC3\xA7 \xE2\x82\xAC \xF0\x9F\x96\xA8 \xF4\x8F\xBF\xBF", true,
       "\xC3\xA7 \xE2\x82\xAC \xF0\x9F\x96\xA8 \xF4\x8F\xBF\xBF"},  // two, three and four bytes, U+10FFFF
      {"a\xFF" "b", false, "a" + fffd + "b"},
      {"\xA7rest", false, fffd + "rest"},                       // a character cut at the start
      {"end\xE2\x82", false, "end" + fffd},                     // ... or at the end: one replacement
      {"\xF0\x9F\x96" "x", false, fffd + "x"},
      {"\xC0\x80", false, fffd + fffd},                         // overlong NUL
      {"\xE0\x80\x80", false, fffd + fffd + fffd},              // overlong
      {"\xED\xA0\x80", false, fffd + fffd + fffd},              // a surrogate
      {"\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd},   // past U+10FFFF
      {"\xF5\x80", false, fffd + fffd},
      {"\xC3" "\xC3\xA7", false, fffd + "\xC3\xA7"},            // the next lead byte starts afresh
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decode_utf8_lossy(c.bytes), c.lossy) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace balcora::platform
