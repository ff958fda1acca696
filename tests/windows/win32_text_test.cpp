// The texts handed to and taken from Win32 follow the one UTF-16 rule (platform/utf16.h): a
// name that is not UTF-8 is never emptied on its way in, and what comes back is UTF-8.

#include "platform/win32_text.h"

#include <gtest/gtest.h>

namespace win32 = balcora::platform::win32;

TEST(Win32Text, TextsCrossTheWin32InterfacesByTheOneRule) {
  EXPECT_EQ(win32::wide("Impressora Balcão"), L"Impressora Balcão");
  EXPECT_EQ(win32::wide("Balc\xE3o"), L"Balc\xFFFDo");  // Latin-1, not UTF-8: replaced, not dropped
  EXPECT_EQ(win32::narrow(L"Balcão \xD83D\xDDA8"), "Balcão \xF0\x9F\x96\xA8");
  EXPECT_EQ(win32::narrow(L"a\xD83D"), std::nullopt);
  EXPECT_EQ(win32::narrow_lossy(L"a\xD83D"), "a\xEF\xBF\xBD");
}
