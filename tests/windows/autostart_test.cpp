// Start with Windows against Wine's registry: the current user's Run key gets a value named
// after the product, holding this executable's quoted path, and loses it again.

#include "support/command_results.h"
#include "framework/plugins/autostart.h"
#include "windows/fake_app.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace balcora::framework;
using balcora::testing_support::answer_of;

constexpr const wchar_t* run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

using balcora::testing_support::Answer;
using balcora::testing_support::FakeApp;

std::string call(Plugin& plugin, FakeApp& app, std::string name) {
  auto answer = std::make_shared<Answer>();
  if (!plugin.invoke(app, CommandCall{std::move(name), Json::object()}, 0, answer)) return "<not offered>";
  return answer->results.size() == 1 ? answer_of(answer->results[0]) : "<answered " + std::to_string(answer->results.size()) + " times>";
}

// The Run value of the product, or nothing.
std::optional<std::wstring> run_value() {
  wchar_t data[1024] = {};
  DWORD bytes = sizeof data;
  if (RegGetValueW(HKEY_CURRENT_USER, run_key, L"Balcora", RRF_RT_REG_SZ, nullptr, data, &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(data);
}

std::wstring this_executable() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

TEST(StartWithWindows, TheRunEntryAppearsAndGoesAway) {
  FakeApp app;
  Plugin plugin = balcora::framework::plugins::autostart_plugin();
  ASSERT_TRUE(plugin.on_start(app));

  EXPECT_EQ(call(plugin, app, "is_enabled"), "false");
  EXPECT_EQ(run_value(), std::nullopt);

  EXPECT_EQ(call(plugin, app, "enable"), "null");
  EXPECT_EQ(run_value(), L"\"" + this_executable() + L"\"");
  EXPECT_EQ(call(plugin, app, "is_enabled"), "true");
  EXPECT_EQ(call(plugin, app, "enable"), "null");  // enabling twice keeps one entry

  EXPECT_EQ(call(plugin, app, "disable"), "null");
  EXPECT_EQ(run_value(), std::nullopt);
  EXPECT_EQ(call(plugin, app, "is_enabled"), "false");
  EXPECT_EQ(call(plugin, app, "disable"), "null");  // already off is not an error
}

}  // namespace
