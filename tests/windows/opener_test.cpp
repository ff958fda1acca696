// Opening links on Windows: the opener plug-in hands only URLs within its grant's scope to
// ShellExecuteW; every other URL is refused before the shell sees it.

#include "support/command_results.h"
#include "windows/fake_app.h"
#include "framework/capabilities.h"
#include "framework/plugins/opener.h"
#include "main/capability.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace balcora::framework;
using balcora::testing_support::error_of;

using balcora::testing_support::Answer;
using balcora::testing_support::FakeApp;

TEST(Opener, UrlsOutsideTheScopeAreRefused) {
  const auto grant = find_grant(balcora::window_capability(), "plugin:opener|open_url", CallOrigin{"main", true});
  ASSERT_TRUE(grant);
  Plugin plugin = plugins::opener_plugin(balcora::capability_scopes());
  FakeApp app;
  for (const std::string url : {"file:///C:/windows/win.ini", "C:\\windows\\notepad.exe", "ms-settings:privacy",
                                "javascript:alert(1)"}) {
    auto answer = std::make_shared<Answer>();
    ASSERT_TRUE(plugin.invoke(app, CommandCall{"open_url", Json{{"url", url}}},
                              grant->scope, answer));
    ASSERT_EQ(answer->results.size(), 1u);
    EXPECT_EQ(error_of(answer->results[0]), "Not allowed to open url " + url);
  }
}

}  // namespace
