// Our desktop framework's application on Windows. It runs the start-up as on every system: the
// plug-ins in their order, then the set-up step. The window `main` needs the WebView2 web view,
// which this build does not carry yet, so the run stops there with the framework's error.

#include "framework/app.h"
#include "framework/executable_path.h"

#include "platform/win32_text.h"

#include <shellapi.h>

#include <cstdio>

namespace balcora::framework {
namespace {

class WindowsApp final : public AppHandle {
 public:
  WindowsApp(AppContext context, std::vector<std::string> arguments)
      : context_(std::move(context)), arguments_(std::move(arguments)) {}

  const AppContext& context() const override { return context_; }
  const std::vector<std::string>& arguments() const override { return arguments_; }
  ResourceTable& resources() override { return resources_; }
  // No window exists in this build.
  WindowHandle* window(std::string_view) override { return nullptr; }
  void emit(std::string_view, std::string_view, const Json&) override {}
  void set_logger(std::unique_ptr<log::Logger> logger) override { logger_ = std::move(logger); }
  void log(log::Level level, std::string_view target, std::string_view message) override {
    if (logger_) logger_->write(level, target, message);
  }
  void exit() override { PostQuitMessage(0); }
  void restart() override {
    restart_requested_ = true;
    PostQuitMessage(0);
  }
  bool restart_requested() const { return restart_requested_; }

 private:
  AppContext context_;
  std::vector<std::string> arguments_;
  ResourceTable resources_;
  std::unique_ptr<log::Logger> logger_;
  bool restart_requested_ = false;
};

// This start's command line as UTF-8 texts: the narrow argv of main() holds them in the ANSI
// code page, which cannot carry every name.
std::vector<std::string> arguments_of(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(platform::win32::narrow_lossy(wide[i]));
  LocalFree(wide);
  return arguments;
}

// The text after the program's own name in this process's command line, as Windows keeps it.
std::wstring arguments_of_this_start() {
  const wchar_t* line = GetCommandLineW();
  bool quoted = false;
  for (; *line != L'\0'; ++line) {
    if (*line == L'"') quoted = !quoted;
    if (!quoted && (*line == L' ' || *line == L'\t')) break;
  }
  return line;
}

// Starts the executable anew with this start's arguments; the new process does not wait for us.
void restart_process(const std::filesystem::path& executable) {
  std::wstring command_line = L"\"" + executable.wstring() + L"\"" + arguments_of_this_start();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(executable.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "restart failed: error %lu\n", GetLastError());
    return;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace

AppBuilder& AppBuilder::plugin(Plugin plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

AppBuilder& AppBuilder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

AppBuilder& AppBuilder::setup(SetupStep step) {
  setup_ = std::move(step);
  return *this;
}

std::optional<std::string> AppBuilder::run(AppContext context, int argc, char** argv) {
  // Resolved now: once an update has replaced the file, the module's name is the new file's.
  const auto executable = executable_path();
  WindowsApp app(std::move(context), arguments_of(argc, argv));
  for (auto& plugin : plugins_) {
    if (plugin.on_start && !plugin.on_start(app)) return std::nullopt;
  }
  if (setup_) setup_(app);

  std::optional<std::string> error;
  if (app.context().config->window_count > 0) {
    error = "the window `" + std::string(app.context().config->windows[0].label) +
            "` needs the WebView2 web view, which this Windows build does not include yet";
  }
  // The plug-ins let go of what the next process needs (the single-instance objects) first.
  for (auto& plugin : plugins_) {
    if (plugin.on_exit) plugin.on_exit(app);
  }
  if (!error && app.restart_requested() && executable) restart_process(*executable);
  return error;
}

}  // namespace balcora::framework
