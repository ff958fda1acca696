// Opening links on Windows: the opener plug-in hands only URLs within its grant's scope to
// ShellExecuteW, which reaches the system's handler; every other URL is refused before the shell
// sees it.

#include "support/command_results.h"
#include "windows/fake_app.h"
#include "framework/capabilities.h"
#include "framework/plugins/opener.h"
#include "main/capability.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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

// What Wine's browser launcher handed to the fake browser so far (tests/windows/fake-browser).
std::string opened_urls(const std::string& record) {
  std::ifstream in(record, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Opener, UrlsWithinTheScopeReachTheSystemHandler) {
  // Set by the test's CTest entry: the fake browser (a Unix program) and the file it writes to.
  const char* browser = std::getenv("BALCORA_FAKE_BROWSER");
  const char* record = std::getenv("BALCORA_OPENED_URLS_WINDOWS");
  ASSERT_TRUE(browser && record) << "BALCORA_FAKE_BROWSER and BALCORA_OPENED_URLS_WINDOWS are not set";
  std::ofstream(record, std::ios::binary | std::ios::trunc).flush();  // nothing from an earlier run
  // Wine's handler of web and mail links starts the first program of these lists.
  const std::wstring launcher(browser, browser + std::char_traits<char>::length(browser));
  for (const wchar_t* list : {L"Browsers", L"Mailers"}) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\WineBrowser", list, REG_SZ, launcher.c_str(),
                              static_cast<DWORD>((launcher.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  const auto grant = find_grant(balcora::window_capability(), "plugin:opener|open_url", CallOrigin{"main", true});
  ASSERT_TRUE(grant);
  Plugin plugin = plugins::opener_plugin(balcora::capability_scopes());
  FakeApp app;
  for (const std::string url : {"https://balcora.store/ajuda?secao=impressoras&x=1", "mailto:suporte@balcora.store"}) {
    auto answer = std::make_shared<Answer>();
    ASSERT_TRUE(plugin.invoke(app, CommandCall{"open_url", Json{{"url", url}}}, grant->scope, answer));
    ASSERT_EQ(answer->results.size(), 1u);
    EXPECT_TRUE(is_ok(answer->results[0])) << url << ": " << error_of(answer->results[0]);
    // The handler runs in a process of its own: waited for, within a limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (opened_urls(record).find(url + "\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(opened_urls(record).find(url + "\n"), std::string::npos) << url << " did not reach the handler";
  }
}

}  // namespace
