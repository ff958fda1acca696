// The one start-up order, run over a backend that records what it is asked to do.

#include "framework/app.h"
#include "framework/app_backend.h"
#include "framework/embedded_assets.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using namespace balcora::framework;

const balcora::config::WindowConfig test_windows[] = {{"main", "index.html", "Caixa", 1366, 768, 1024, 640, true}};
const balcora::config::AppConfigData test_config{
    "Balcora", "0.2.1", "store.balcora.test", "http://localhost:3085", test_windows, 1, "{}",
    {"Balcora", "0.2.1", "", "vendalume-desktop"}, nullptr, 0,
};

AppContext test_context() { return build_context(test_config, balcora::assets::test_asset_table, {}); }

using Trace = std::vector<std::string>;

// The fixed label equals the one in `test_windows`, and `FakeBackend::window` compares against it.
class RecordedWindow final : public WindowHandle {
 public:
  std::string_view label() const override { return "main"; }
  void unminimize() override {}
  void show() override {}
  void set_focus() override {}
  void* native_window() override { return nullptr; }
};

// Opens its one window (or fails as told), runs the loop by calling `in_loop`, and records each step.
class FakeBackend final : public AppBackend {
 public:
  explicit FakeBackend(Trace& trace) : trace_(trace) {}

  std::optional<StartFailure> open_windows(const AppContext&, WindowsRequest request) override {
    trace_.push_back("open windows");
    // Kept before the failure check, so a test can read what the start passed in, such as the
    // bridge key, after `run` returns.
    request_ = std::move(request);
    if (window_fails) return window_fails;
    window_ = std::make_unique<RecordedWindow>();
    // `window_` must own the window before this call: code that runs from here on may look up
    // `main` through the backend, and the callback receives a reference to the same object.
    request_.created(*window_);
    return std::nullopt;
  }
  WindowHandle* window(std::string_view label) override {
    // Null before the window is opened, after it is closed, and for another label.
    return window_ && label == window_->label() ? window_.get() : nullptr;
  }
  void run_script(std::string_view, std::string) override {}
  std::optional<StartFailure> run_loop() override {
    trace_.push_back("loop");
    // Runs to its end before the loop returns, so a test can ask for a restart and have the loop
    // fail as well. `quit` only records the request, because this loop ends by itself.
    if (in_loop) in_loop();
    return loop_fails;
  }
  void quit() override { trace_.push_back("quit"); }
  void close_windows() override {
    trace_.push_back("close windows");
    // Destroys the window, so references handed out through `created` or `window` end here.
    window_.reset();
  }
  void tell_web_view_missing() override { trace_.push_back("told to install the runtime"); }
  void restart_process() override { trace_.push_back("restart process"); }

  std::optional<StartFailure> window_fails;
  std::optional<StartFailure> loop_fails;
  std::function<void()> in_loop;
  WindowsRequest request_;

 private:
  Trace& trace_;
  std::unique_ptr<RecordedWindow> window_;
};

// Nothing returned means success; a string would be the error. The constant fill makes the derived
// key predictable.
std::optional<std::string> good_random(std::span<std::uint8_t> bytes) {
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0xA5});
  return std::nullopt;
}

// A start whose one plug-in records its calls and logs into a folder of its own.
struct Start {
  // `backend` keeps a reference to `trace`, so `trace` must be declared first. The plug-in and
  // set-up lambdas capture `this`, so a `Start` must stay where it was constructed and must not be
  // copied or moved.
  Trace trace;
  FakeBackend backend{trace};
  AppBuilder builder;
  // Null until the recorder's `on_start` runs. Callbacks in the loop may use it, but a test must
  // not touch it before `run`.
  AppHandle* app = nullptr;
  balcora::testing_support::TempFolder logs;

  // `first` starts before the plug-in that installs the logger, as the single instance does.
  explicit Start(std::optional<Plugin> first = std::nullopt) {
    if (first) builder.plugin(std::move(*first));
    Plugin plugin;
    plugin.name = "recorder";
    plugin.on_start = [this](AppHandle& handle) {
      app = &handle;
      balcora::log::Settings settings;
      settings.folder = logs.path();
      settings.to_stdout = false;
      // Installing the logger here, and not before the run, leaves a stretch of the start without
      // one, which the test with the earlier plug-in relies on.
      handle.set_logger(std::make_unique<balcora::log::Logger>(settings));
      trace.push_back("plug-in start");
      // True lets the start continue; false would end it without an error.
      return true;
    };
    plugin.on_window_created = [this](AppHandle&, WindowHandle& window) {
      trace.push_back("window created: " + std::string(window.label()));
    };
    plugin.on_exit = [this](AppHandle&) { trace.push_back("plug-in exit"); };
    builder.plugin(std::move(plugin)).setup([this](AppHandle& handle) {
      // Records whether the window can be found at this moment, so the trace proves the order and
      // not just that the set-up ran.
      trace.push_back(handle.window("main") ? "set-up, window main exists" : "set-up without window main");
    });
  }

  // Returns the reason of a failed start. Nothing is returned both after a normal run and when a
  // plug-in ends the start, so tests tell those two apart by the trace.
  std::optional<std::string> run(const RandomSource& random = good_random) {
    return builder.run_with(backend, test_context(), {"vendalume-desktop"}, random);
  }

  // Opens the file anew on each call. If it does not exist the text is empty, and a search for an
  // expected line then fails.
  std::string log_text() const {
    std::ifstream file(logs.path() / "vendalume.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST(AppStart, RunsEachStepInItsOrderWithTheSetUpAfterTheWindows) {
  Start start;
  EXPECT_EQ(start.run(), std::nullopt);
  EXPECT_EQ(start.trace, (Trace{"plug-in start", "open windows", "window created: main", "set-up, window main exists",
                                "loop", "close windows", "plug-in exit"}));
}

TEST(AppStart, ARestartAskedInTheLoopStartsTheProcessAgainAfterThePlugInsExit) {
  Start start;
  // The restart first shows up as `quit`. The process is started again only as the last step, once
  // the windows are closed and the plug-ins have exited.
  start.backend.in_loop = [&] { start.app->restart(); };
  EXPECT_EQ(start.run(), std::nullopt);
  EXPECT_EQ(start.trace, (Trace{"plug-in start", "open windows", "window created: main", "set-up, window main exists",
                                "loop", "quit", "close windows", "plug-in exit", "restart process"}));
}

TEST(AppStart, APlugInThatEndsTheStartEndsItQuietlyBeforeAnyWindow) {
  Start start;
  Plugin second_instance;
  second_instance.name = "second-instance";
  second_instance.on_start = [](AppHandle&) { return false; };
  // Added after the recorder, which the constructor already registered, so the recorder has
  // started by the time this plug-in returns false. The trace shows that no exit call follows in
  // that case.
  start.builder.plugin(std::move(second_instance));
  EXPECT_EQ(start.run(), std::nullopt);
  EXPECT_EQ(start.trace, (Trace{"plug-in start"}));
}

// Where the start fails and why: it ends with its own reason, without the set-up step (when no
// window exists) and without a restart, and the user is told to install the web view's runtime
// only when that is what is missing.
struct FailureCase {
  const char* name;
  // Selects which backend failure is set, and so whether a window and the set-up step appear in
  // `expected`.
  bool in_loop;  // false: the window cannot be made; true: its web view fails later
  const char* reason;
  bool web_view_missing;
  Trace expected;
  // The text between the log prefix and the reason. It differs between a missing web view runtime
  // and other failures.
  const char* logged;
};

class AppStartFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AppStartFailure, EndsWithItsOwnReason) {
  const auto& failure_case = GetParam();
  Start start;
  const StartFailure failure{failure_case.reason, failure_case.web_view_missing};
  if (failure_case.in_loop) {
    start.backend.loop_fails = failure;
    // A restart is requested as well, to show that the failure wins: the expected traces contain
    // `quit` but no `restart process`.
    start.backend.in_loop = [&] { start.app->restart(); };
  } else {
    start.backend.window_fails = failure;
  }
  EXPECT_EQ(start.run(), failure.reason);
  EXPECT_EQ(start.trace, failure_case.expected);
  // The whole line is rebuilt, for example `[ERROR][vendalume_desktop] the start ended: ` followed
  // by the reason. The closing newline makes sure nothing comes after the reason.
  EXPECT_NE(start.log_text().find(std::string("[ERROR][vendalume_desktop] ") + failure_case.logged + failure.reason +
                                  "\n"),
            std::string::npos)
      << start.log_text();
}

// The last argument turns `name` into the test name, so names must be unique and use only letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppStartFailure,
    ::testing::Values(
        FailureCase{"NoWindow",
                    false,
                    "the window could not be created: no display",
                    false,
                    {"plug-in start", "open windows", "close windows", "plug-in exit"},
                    "the start ended: "},
        FailureCase{"NoLoader",
                    false,
                    "WebView2Loader.dll could not be loaded",
                    true,
                    {"plug-in start", "open windows", "told to install the runtime", "close windows", "plug-in exit"},
                    "the window cannot open without the WebView2 runtime: "},
        FailureCase{"NoRuntime",
                    true,
                    "the WebView2 environment could not be created: 0x80070002",
                    true,
                    {"plug-in start", "open windows", "window created: main", "set-up, window main exists", "loop",
                     "quit", "told to install the runtime", "close windows", "plug-in exit"},
                    "the window cannot open without the WebView2 runtime: "},
        FailureCase{"WebViewFailsOtherwise",
                    true,
                    "a page script could not be added to the web view: 0x80004005",
                    false,
                    {"plug-in start", "open windows", "window created: main", "set-up, window main exists", "loop",
                     "quit", "close windows", "plug-in exit"},
                    "the start ended: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppStart, LinesLoggedBeforeTheLoggerExistsAreKeptForIt) {
  Plugin earlier;
  earlier.name = "earlier";
  earlier.on_start = [](AppHandle& app) {
    app.log(balcora::log::Level::warn, "vendalume_desktop::single_instance", "single instance unavailable: x");
    return true;
  };
  // Passed as `first`, so this plug-in logs before the recorder installs the logger. The line must
  // still reach the file.
  Start start(std::move(earlier));
  ASSERT_EQ(start.run(), std::nullopt);
  EXPECT_NE(start.log_text().find("[WARN][vendalume_desktop::single_instance] single instance unavailable: x\n"),
            std::string::npos)
      << start.log_text();
}

TEST(AppStart, TheBridgeKeyComesFromTheRandomSource) {
  Start start;
  ASSERT_EQ(start.run(), std::nullopt);
  std::string expected;
  // The key is 24 random bytes written as two lowercase hex digits each, 48 characters in all, and
  // each 0xA5 byte gives `a5`.
  for (int i = 0; i < 24; ++i) expected += "a5";
  EXPECT_EQ(start.backend.request_.bridge_key, expected);
}

TEST(AppStart, WithoutARandomSourceTheStartEndsBeforeAnyWindowAndSaysWhy) {
  Start start;
  const auto failed = start.run([](std::span<std::uint8_t>) { return std::optional<std::string>("getrandom: ENOSYS"); });
  ASSERT_TRUE(failed);
  EXPECT_EQ(*failed, "no bridge key from the system's random source: getrandom: ENOSYS");
  // The key is needed after the plug-ins start and before the windows open. The closing steps
  // still run, so `close_windows` has to cope with no window having been opened.
  EXPECT_EQ(start.trace, (Trace{"plug-in start", "close windows", "plug-in exit"}));
  EXPECT_NE(start.log_text().find("[ERROR][vendalume_desktop] the start ended: no bridge key from the system's random "
                                  "source: getrandom: ENOSYS\n"),
            std::string::npos)
      << start.log_text();
}

}  // namespace
