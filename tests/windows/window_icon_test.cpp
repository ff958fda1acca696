// The default window icon on Windows: read from the executable's icon resource 32512 (this test
// executable carries the application's icon too) at the system's large-icon size.

#include "framework/app_config.h"
#include "framework/context.h"
#include "framework/embedded_assets.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(WindowIcon, ComesFromTheIconResourceAtTheSystemsSize) {
  const auto context =
      balcora::framework::build_context(balcora::config::app_config_data, balcora::assets::test_asset_table, {});
  ASSERT_TRUE(context.window_icon) << context.window_icon_error;
  const int width = GetSystemMetrics(SM_CXICON) > 0 ? GetSystemMetrics(SM_CXICON) : 32;
  const int height = GetSystemMetrics(SM_CYICON) > 0 ? GetSystemMetrics(SM_CYICON) : 32;
  EXPECT_EQ(context.window_icon->width, width);
  EXPECT_EQ(context.window_icon->height, height);
  ASSERT_EQ(context.window_icon->pixels.size(), static_cast<std::size_t>(width) * height * 4);
  // Not an empty picture: some pixels are opaque and coloured.
  bool painted = false;
  for (std::size_t i = 0; i < context.window_icon->pixels.size(); i += 4) {
    const auto* p = &context.window_icon->pixels[i];
    painted = painted || (p[3] == 255 && (p[0] | p[1] | p[2]) != 0);
  }
  EXPECT_TRUE(painted);
}

}  // namespace
