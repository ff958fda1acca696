#pragma once
// Internal to the framework's Win32 glue: the window `main` with its WebView2 web view, which
// app_win32.cpp creates from the configuration and routes the bridge's calls for.

#include "framework/app.h"
#include "framework/asset_table.h"
#include "framework/com_handler_win32.h"
#include "framework/navigation_policy.h"
#include "framework/webview2_loader_win32.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace balcora::framework {

// The application's own origin, the same as on every system: a scheme of ours, served from the
// asset table, which the web view treats as secure.
inline constexpr const wchar_t* app_scheme_wide = L"balcora";
inline constexpr std::string_view app_origin_text = "balcora://app";

struct WebViewWindowSetup {
  const config::WindowConfig* config;
  const assets::AssetTable* assets;
  // Run in every page of our origin at document creation, in this order, before its own scripts.
  std::vector<std::string> scripts;
  // This process's secret: only messages that carry it are taken as calls.
  std::string bridge_key;
  std::filesystem::path data_folder;
  std::wstring language;
  CreateEnvironmentFunction create_environment;
  // A call from a page of our origin; answered through the responder from any thread.
  std::function<void(CommandCall call, ResponderPtr responder)> on_call;
  // The web view could not be made: the error text, and whether it is because no runtime is
  // installed.
  std::function<void(std::string error, bool runtime_missing)> on_failure;
  // A line for the log: the web view recovering from a process that died.
  std::function<void(log::Level level, std::string_view message)> log;
};

// Answers and scripts from any thread, run on the window's thread by its message loop.
struct WindowTasks;

class WebViewWindow final : public WindowHandle {
 public:
  explicit WebViewWindow(WebViewWindowSetup setup);
  ~WebViewWindow() override;
  WebViewWindow(const WebViewWindow&) = delete;
  WebViewWindow& operator=(const WebViewWindow&) = delete;

  // Makes the window, hidden, and starts making its web view; the rest happens in the message
  // loop. The error text when not even the window could be made.
  std::optional<std::string> open();

  // Shows the window as the start asks, unless a plug-in keeps it hidden or has shown it already.
  void show_at_start();

  std::string_view label() const override { return setup_.config->label; }
  void unminimize() override;
  void show() override;
  void set_focus() override;
  void* native_window() override { return window_; }

  // Runs `script` in the window's page; from any thread (events to the page's listeners).
  void run_script(std::string script);

  // The window procedure's work, public for the procedure only.
  LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void environment_created(HRESULT result, ICoreWebView2Environment* environment);
  std::optional<std::string> start_environment();
  void controller_created(HRESULT result, ICoreWebView2Controller* controller);
  void process_failed(ICoreWebView2ProcessFailedEventArgs* args);
  void remake_web_view();
  void serve(ICoreWebView2WebResourceRequestedEventArgs* args);
  void serve_raw_call(ICoreWebView2WebResourceRequestedEventArgs* args, ICoreWebView2WebResourceRequest* request,
                      std::string_view path);
  bool shows_app_origin() const;
  void receive(ICoreWebView2WebMessageReceivedEventArgs* args);
  // Keeps the window in the app's origin (navigation_policy.h) and counts its documents.
  void confine_navigation();
  void judge(ICoreWebView2NavigationStartingEventArgs* args, NavigationKind kind);
  void act_on(NavigationVerdict verdict, const std::string& target);
  std::string current_source() const;
  void fit_to_window();
  void fail(std::string error, bool runtime_missing = false);
  void run_tasks();

  WebViewWindowSetup setup_;
  HWND window_ = nullptr;
  std::shared_ptr<WindowTasks> tasks_;
  ComRef<ICoreWebView2Environment> environment_;
  ComRef<ICoreWebView2Controller> controller_;
  ComRef<ICoreWebView2> view_;
  bool failed_ = false;
};

}  // namespace balcora::framework
