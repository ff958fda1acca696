// The framework's read-only app queries and the shaping of the window queries' answers.

#include "framework/app.h"
#include "framework/embedded_assets.h"
#include "framework/plugins/app_info.h"
#include "framework/plugins/window_queries.h"
#include "support/backend_without_windows.h"

#include <gtest/gtest.h>

namespace {

using namespace balcora::framework;
using namespace balcora::framework::plugins;

// The configuration takes this array with a separate count, so a second window added here also
// needs the 1 in `test_config` raised.
const balcora::config::WindowConfig test_windows[] = {{"main", "index.html", "Caixa", 1366, 768, 1024, 640, true}};
const balcora::config::AppConfigData test_config{
    "Balcora", "0.2.1", "store.balcora.test", "http://localhost:3085", test_windows, 1, "{}",
    {"Balcora", "0.2.1", "", "vendalume-desktop"}, nullptr, 0,
};

AppContext test_context() { return build_context(test_config, balcora::assets::test_asset_table, {}); }

// Keeps each answer instead of the last one, so that a command answering twice shows up as two
// results.
class Answer final : public Responder {
 public:
  void respond(CommandResult result) override { results.push_back(std::move(result)); }
  std::vector<CommandResult> results;
};

// One plug-in with its application handle. `app` is constructed from `backend`, so `backend` has
// to stay declared before it. The plug-in lives as long as the `Call`, which lets a later command
// see the listeners an earlier one registered.
struct Call {
  Plugin plugin = app_info_plugin();
  balcora::testing_support::BackendWithoutWindows backend;
  AppHandle app{test_context(), {}, backend};

  // The answer, or nothing when the plug-in does not offer the command.
  std::optional<CommandResult> operator()(std::string name, Json args = Json::object()) {
    auto answer = std::make_shared<Answer>();
    // False from `invoke` means the plug-in does not know the command, and then nothing is read
    // from the responder.
    if (!plugin.invoke(app, CommandCall{std::move(name), std::move(args)}, 0, answer)) return std::nullopt;
    EXPECT_EQ(answer->results.size(), 1u);
    // The result is read as soon as `invoke` returns, so this helper suits commands that answer
    // synchronously. Without an answer `at` throws instead of reading past the end.
    return answer->results.at(0);
  }
};

// A missing answer and an error both become a marker string, so a comparison fails with readable
// text instead of `std::get` throwing.
Json value_of(const std::optional<CommandResult>& result) {
  if (!result || !is_ok(*result)) return "<no answer>";
  return std::get<Json>(*result);
}

std::string error_of(const std::optional<CommandResult>& result) {
  if (!result || is_ok(*result)) return "<no error>";
  return std::get<CommandError>(*result).text;
}

TEST(AppQueries, AnswerFromTheConfigurationAndTheFramework) {
  Call call;
  const std::pair<const char*, Json> cases[] = {
      {"version", "0.2.1"},
      {"name", "Balcora"},
      {"identifier", "store.balcora.test"},
      {"framework_version", std::string(framework_version)},
      {"bundle_type", "deb"},
      {"supports_multiple_windows", false},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(value_of(call(name)), expected) << name;
  EXPECT_FALSE(call("app_show")) << "not offered: the app answers \"not found\"";
  EXPECT_FALSE(call("default_window_icon"));
}

TEST(AppQueries, ListenersAreKeptUntilRemoved) {
  Call call;
  // `nullptr` compares as JSON null. A refused command would give the marker string, so this also
  // proves success.
  EXPECT_EQ(value_of(call("register_listener", {{"event", "backButton"}, {"handler", 7}})), nullptr);
  EXPECT_EQ(value_of(call("remove_listener", {{"event", "backButton"}, {"channelId", 7}})), nullptr);
  // The first removal used up the pair, so the same event and channel now fail. The number
  // registered as `handler` is the one removed as `channelId`.
  EXPECT_EQ(error_of(call("remove_listener", {{"event", "backButton"}, {"channelId", 7}})),
            "no listener for the event `backButton` on channel 7");

  EXPECT_EQ(error_of(call("register_listener", {{"handler", 7}})),
            "invalid args `event` for command `register_listener`: expected a string");
  // A number in quotes is not converted.
  EXPECT_EQ(error_of(call("register_listener", {{"event", "x"}, {"handler", "7"}})),
            "invalid args `handler` for command `register_listener`: expected an integer");
  EXPECT_EQ(error_of(call("remove_listener", {{"event", "x"}})),
            "invalid args `channelId` for command `remove_listener`: expected an integer");
}

TEST(WindowQueries, SizesAndMonitorsTravelInPhysicalPixels) {
  EXPECT_EQ(physical_size({683, 384}, 2), (Json{{"width", 1366}, {"height", 768}}));
  // Scaling keeps the sign for a window left of the origin: -10 × 2 = -20.
  EXPECT_EQ(physical_position({-10, 20}, 2), (Json{{"x", -20}, {"y", 40}}));
  EXPECT_EQ(monitor_json(std::nullopt), nullptr);

  const MonitorFacts monitor{"DELL P2419H", {{1920, 0}, {960, 540}}, {{1920, 27}, {960, 513}}, 2};
  // Comparing text also fixes the key order, where `scaleFactor` comes last. The work area is
  // scaled as well: 27 × 2 = 54 and 513 × 2 = 1026.
  EXPECT_EQ(monitor_json(monitor).dump(),
            R"({"name":"DELL P2419H","position":{"x":3840,"y":0},"size":{"width":1920,"height":1080},)"
            R"("workArea":{"position":{"x":3840,"y":54},"size":{"width":1920,"height":1026}},"scaleFactor":2})");
  EXPECT_EQ(monitor_json(MonitorFacts{}).at("name"), nullptr) << "GTK may know no model name";
}

TEST(WindowQueries, ThemeAndTheQueriedWindow) {
  EXPECT_EQ(theme_of(false, "Adwaita"), "light");
  EXPECT_EQ(theme_of(false, "Adwaita-dark"), "dark");
  EXPECT_EQ(theme_of(true, "Adwaita"), "dark");

  const auto context = test_context();
  // Without a label the query falls back to `main`. A given label is returned even when the
  // configuration has no such window, as `other` shows, so a caller still has to look the window
  // up.
  EXPECT_EQ(std::get<std::string>(queried_label(context, {"title", Json::object()})), "main");
  EXPECT_EQ(std::get<std::string>(queried_label(context, {"title", {{"label", "other"}}})), "other");
  EXPECT_EQ(std::get<CommandError>(queried_label(context, {"title", {{"label", 3}}})).text,
            "invalid args `label` for command `title`: expected a string");
  EXPECT_EQ(window_labels(context), std::vector<std::string>{"main"});
}

}  // namespace
