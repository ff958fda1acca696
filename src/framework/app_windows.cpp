// Our desktop framework's application on Windows. It runs the start-up as on every system: the
// plug-ins in their order, the window `main` with its WebView2 web view, then the set-up step
// and the message loop. Without the web view's runtime the user is told what to install.

#include "framework/app.h"
#include "framework/bridge_protocol.h"
#include "framework/bridge_script_win32.h"
#include "framework/call_dispatch.h"
#include "framework/executable_path.h"
#include "framework/interface_language.h"
#include "framework/webview_win32.h"

#include "platform/folders.h"

#include "platform/win32_text.h"

#include <bcrypt.h>
#include <objbase.h>
#include <shellapi.h>

#include <array>
#include <cstdint>
#include <cstdio>

namespace balcora::framework {
namespace {

// A fresh secret for the bridge in every process: only our pages are handed it.
std::string make_bridge_key() {
  std::array<std::uint8_t, 24> raw{};
  if (BCryptGenRandom(nullptr, raw.data(), static_cast<ULONG>(raw.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
    return std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64());
  }
  std::string hex;
  for (const auto byte : raw) {
    constexpr char digits[] = "0123456789abcdef";
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

constexpr wchar_t runtime_missing_text[] =
    L"O Balcora não conseguiu abrir a janela porque o WebView2 Runtime da Microsoft não está instalado neste "
    L"computador (ou não pôde ser iniciado).\n\n"
    L"Instale o \"Microsoft Edge WebView2 Runtime\", gratuito, da página "
    L"https://developer.microsoft.com/microsoft-edge/webview2/ e abra o Balcora de novo.";

// Tells the user what to install. Tests set BALCORA_NO_MESSAGE_BOXES=1, so the text goes to
// standard error instead of a box that would wait for a click.
void tell_runtime_missing() {
  wchar_t flag[4] = {};
  if (GetEnvironmentVariableW(L"BALCORA_NO_MESSAGE_BOXES", flag, 4) == 1 && flag[0] == L'1') {
    std::fprintf(stderr, "message box: %s\n", platform::win32::narrow_lossy(runtime_missing_text).c_str());
    return;
  }
  MessageBoxW(nullptr, runtime_missing_text, L"Balcora", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

class WindowsApp final : public AppHandle {
 public:
  WindowsApp(AppContext context, std::vector<std::string> arguments, std::vector<Plugin>& plugins,
             CommandHandler& handler)
      : context_(std::move(context)), arguments_(std::move(arguments)), plugins_(plugins), handler_(handler) {}

  const AppContext& context() const override { return context_; }
  const std::vector<std::string>& arguments() const override { return arguments_; }
  ResourceTable& resources() override { return resources_; }
  WindowHandle* window(std::string_view label) override {
    for (auto& window : windows_) {
      if (window->label() == label) return window.get();
    }
    return nullptr;
  }
  void emit(std::string_view window_label, std::string_view event, const Json& payload) override {
    if (auto* target = static_cast<WebViewWindow*>(window(window_label))) target->run_script(event_script(event, payload));
  }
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

  // Creates the configured windows; the error when a window cannot be made at all. A web view
  // that fails later ends the loop with its error (web_view_error).
  std::optional<std::string> create_windows(const WebView2Loader& loader) {
    std::vector<std::string> scripts{webview2_bridge_script(app_origin_text, bridge_key_), bridge_page_script()};
    for (const auto& plugin : plugins_) scripts.insert(scripts.end(), plugin.page_scripts.begin(), plugin.page_scripts.end());
    for (std::size_t i = 0; i < context_.config->window_count; ++i) {
      const auto& config = context_.config->windows[i];
      const std::string label(config.label);
      WebViewWindowSetup setup{&config,
                               &context_.assets,
                               scripts,
                               bridge_key_,
                               platform::data_folder(context_.config->identifier) / L"WebView2",
                               platform::win32::wide(interface_language),
                               loader.create_environment(),
                               [this, label](CommandCall call, ResponderPtr responder) {
                                 handle_call(label, std::move(call), std::move(responder));
                               },
                               [this](std::string error) {
                                 if (!web_view_error_) web_view_error_ = std::move(error);
                                 PostQuitMessage(1);
                               }};
      auto window = std::make_unique<WebViewWindow>(std::move(setup));
      if (auto error = window->open()) return error;
      // The plug-ins place the window (its saved state) before it is first seen.
      for (auto& plugin : plugins_) {
        if (plugin.on_window_created) plugin.on_window_created(*this, *window);
      }
      window->show_at_start();
      windows_.push_back(std::move(window));
    }
    return std::nullopt;
  }

  const std::optional<std::string>& web_view_error() const { return web_view_error_; }
  void close_windows() { windows_.clear(); }

 private:
  // The same routing as on every system: the capability first, then the plug-in or our handler.
  void handle_call(const std::string& label, CommandCall call, ResponderPtr responder) {
    dispatch_call(*this, plugins_, handler_, label, std::move(call), std::move(responder));
  }

  AppContext context_;
  std::vector<std::string> arguments_;
  std::vector<Plugin>& plugins_;
  CommandHandler& handler_;
  std::vector<std::unique_ptr<WebViewWindow>> windows_;
  std::string bridge_key_ = make_bridge_key();
  std::optional<std::string> web_view_error_;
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
  // The web view's objects live in this thread's single-threaded apartment.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  WindowsApp app(std::move(context), arguments_of(argc, argv), plugins_, handler_);
  for (auto& plugin : plugins_) {
    if (plugin.on_start && !plugin.on_start(app)) {
      if (SUCCEEDED(com)) CoUninitialize();
      return std::nullopt;
    }
  }

  std::optional<std::string> error;
  // The loader or the runtime it starts is missing: what the user can remedy by installing it.
  bool web_view_missing = false;
  std::optional<WebView2Loader> loader;
  if (app.context().config->window_count > 0) {
    auto loaded = load_webview2_loader(executable ? executable->parent_path() : std::filesystem::path());
    if (auto* failure = std::get_if<std::string>(&loaded)) {
      error = *failure;
      web_view_missing = true;
    } else {
      loader.emplace(std::move(std::get<WebView2Loader>(loaded)));
      error = app.create_windows(*loader);
    }
  }
  // Once the windows are made: their web views come later, in the loop, so the set-up step
  // cannot wait for them.
  if (setup_) setup_(app);
  if (!error) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    error = app.web_view_error();
    web_view_missing = error.has_value();
  }
  if (web_view_missing) {
    app.log(log::Level::error, "vendalume_desktop", "the window cannot open without the WebView2 runtime: " + *error);
    tell_runtime_missing();
  }
  app.close_windows();
  // The plug-ins let go of what the next process needs (the single-instance objects) first.
  for (auto& plugin : plugins_) {
    if (plugin.on_exit) plugin.on_exit(app);
  }
  loader.reset();
  if (SUCCEEDED(com)) CoUninitialize();
  if (!error && app.restart_requested() && executable) restart_process(*executable);
  return error;
}

}  // namespace balcora::framework
