// Our desktop framework's backend on Windows: the window `main` with its WebView2 web view and
// the message loop, under the one start-up order of app.cpp. Without the web view's runtime the
// user is told what to install.

#include "framework/app.h"
#include "framework/app_backend.h"
#include "framework/bridge_protocol.h"
#include "framework/bridge_script_win32.h"
#include "framework/executable_path.h"
#include "framework/interface_language.h"
#include "framework/webview_win32.h"

#include "platform/folders.h"

#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstdio>

namespace balcora::framework {
namespace {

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

// This start's command line as UTF-8 texts: the narrow argv of main() holds them in the ANSI
// code page, which cannot carry every name.
std::vector<std::string> arguments_of(int argc, char** argv) {
  int count = 0;
  const platform::win32::LocalMemory<wchar_t*> wide(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(platform::win32::narrow_lossy(wide.get()[i]));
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
void start_again(const std::filesystem::path& executable) {
  std::wstring command_line = L"\"" + executable.wstring() + L"\"" + arguments_of_this_start();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(executable.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "restart failed: error %lu\n", GetLastError());
    return;
  }
  const platform::win32::KernelHandle thread(process.hThread);
  const platform::win32::KernelHandle started(process.hProcess);
}

class WindowsBackend final : public AppBackend {
 public:
  explicit WindowsBackend(std::optional<std::filesystem::path> executable) : executable_(std::move(executable)) {
    // The web view's objects live in this thread's single-threaded apartment.
    com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  }
  ~WindowsBackend() override {
    windows_.clear();
    loader_.reset();
    if (SUCCEEDED(com_)) CoUninitialize();
  }
  WindowsBackend(const WindowsBackend&) = delete;
  WindowsBackend& operator=(const WindowsBackend&) = delete;

  std::optional<StartFailure> open_windows(const AppContext& context, WindowsRequest request) override {
    if (context.config->window_count == 0) return std::nullopt;
    request_ = std::move(request);
    auto loaded = load_webview2_loader(executable_ ? executable_->parent_path() : std::filesystem::path());
    // The loader is missing: what the user can remedy by installing the runtime.
    if (auto* failure = std::get_if<std::string>(&loaded)) return StartFailure{*failure, true};
    loader_.emplace(std::move(std::get<WebView2Loader>(loaded)));

    std::vector<std::string> scripts{webview2_bridge_script(app_origin_text, request_.bridge_key), bridge_page_script()};
    scripts.insert(scripts.end(), request_.page_scripts.begin(), request_.page_scripts.end());
    for (std::size_t i = 0; i < context.config->window_count; ++i) {
      const auto& config = context.config->windows[i];
      const std::string label(config.label);
      WebViewWindowSetup setup{&config,
                               &context.assets,
                               scripts,
                               request_.bridge_key,
                               platform::data_folder(context.config->identifier) / L"WebView2",
                               platform::win32::wide(interface_language),
                               loader_->create_environment(),
                               [this, label](CommandCall call, ResponderPtr responder) {
                                 request_.route(label, std::move(call), std::move(responder));
                               },
                               [this](std::string error, bool runtime_missing) {
                                 if (!web_view_failure_) web_view_failure_ = StartFailure{std::move(error), runtime_missing};
                                 PostQuitMessage(1);
                               },
                               request_.log};
      auto window = std::make_unique<WebViewWindow>(std::move(setup));
      if (auto error = window->open()) return StartFailure{*error};
      // The plug-ins place the window (its saved state) before it is first seen.
      request_.created(*window);
      window->show_at_start();
      windows_.push_back(std::move(window));
    }
    return std::nullopt;
  }

  WindowHandle* window(std::string_view label) override {
    for (auto& window : windows_) {
      if (window->label() == label) return window.get();
    }
    return nullptr;
  }

  void run_script(std::string_view label, std::string script) override {
    if (auto* target = static_cast<WebViewWindow*>(window(label))) target->run_script(std::move(script));
  }

  // A web view that fails after its window was made (its environment, its controller) ends the
  // loop with its failure.
  std::optional<StartFailure> run_loop() override {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return web_view_failure_;
  }

  // The quit message is read after the messages already posted, the call's answer among them.
  void quit() override { PostQuitMessage(0); }
  void close_windows() override { windows_.clear(); }
  void tell_web_view_missing() override { tell_runtime_missing(); }

  void restart_process() override {
    if (executable_) start_again(*executable_);
  }

 private:
  std::optional<std::filesystem::path> executable_;
  HRESULT com_ = E_FAIL;
  std::optional<WebView2Loader> loader_;
  WindowsRequest request_;
  std::vector<std::unique_ptr<WebViewWindow>> windows_;
  std::optional<StartFailure> web_view_failure_;
};

}  // namespace

std::variant<SystemStart, std::string> start_system(int argc, char** argv) {
  // Resolved now: once an update has replaced the file, the module's name is the new file's.
  auto executable = executable_path();
  return SystemStart{std::make_unique<WindowsBackend>(std::move(executable)), arguments_of(argc, argv)};
}

}  // namespace balcora::framework
