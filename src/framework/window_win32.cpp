// The window `main` on Win32 with its WebView2 web view: the window, the web view's making and
// recovery, its settings and where it may go. Its scheme server is in scheme_win32.cpp, its
// bridge in bridge_win32.cpp.

#include "framework/bridge_script_win32.h"
#include "framework/keep_hidden_win32.h"
#include "framework/navigation_policy.h"
#include "framework/plugins/default_handler.h"
#include "framework/window_parts_win32.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace balcora::framework {

namespace {

constexpr wchar_t window_class_name[] = L"BalcoraWebViewWindow";
// The executable's icon resource, which the window and its taskbar button show.
constexpr int app_icon_resource = 32512;

using platform::win32::wide;

std::string hresult_text(HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  const std::string message = platform::win32::system_message(static_cast<DWORD>(result));
  return message.empty() ? std::string(code) : std::string(code) + " (" + message + ")";
}

// The loader answers "file not found" when no WebView2 runtime is installed; every other
// failure of the environment is not one that installing the runtime would remedy.
bool runtime_not_found(HRESULT result) { return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND); }

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<WebViewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return self->handle(window, message, wparam, lparam);
}

bool register_window_class(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = window_class_name;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(app_icon_resource));
  window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(app_icon_resource), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

constexpr DWORD window_style = WS_OVERLAPPEDWINDOW;

// The outer size of a window whose inner size is `width` × `height` logical pixels at `dpi`.
SIZE outer_size(int width, int height, UINT dpi) {
  RECT rect{0, 0, MulDiv(width, static_cast<int>(dpi), 96), MulDiv(height, static_cast<int>(dpi), 96)};
  AdjustWindowRectEx(&rect, window_style, FALSE, 0);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

UINT dpi_of(HWND window) {
  const UINT dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
  return dpi == 0 ? 96 : dpi;
}

}  // namespace

WebViewWindow::WebViewWindow(WebViewWindowSetup setup)
    : setup_(std::move(setup)), tasks_(std::make_shared<WindowTasks>()) {}

WebViewWindow::~WebViewWindow() {
  {
    std::lock_guard lock(tasks_->mutex);
    tasks_->window = nullptr;
    tasks_->pending.clear();
  }
  if (controller_) controller_->Close();
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

std::optional<std::string> WebViewWindow::open() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!register_window_class(instance)) return "the window class could not be registered: " + platform::win32::last_error_message();
  const auto& config = *setup_.config;
  const UINT dpi = dpi_of(nullptr);
  const SIZE size = outer_size(config.width, config.height, dpi);
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  if (config.center) {
    // Centred in the work area of the monitor the user is at (where the cursor is).
    POINT cursor{};
    GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
      const RECT& area = monitor.rcWork;
      x = area.left + ((area.right - area.left) - size.cx) / 2;
      y = area.top + ((area.bottom - area.top) - size.cy) / 2;
    }
  }
  window_ = CreateWindowExW(0, window_class_name, wide(config.title).c_str(), window_style, x, y, size.cx, size.cy,
                            nullptr, nullptr, instance, this);
  if (window_ == nullptr) return "the window could not be created: " + platform::win32::last_error_message();
  {
    std::lock_guard lock(tasks_->mutex);
    tasks_->window = window_;
  }
  // Shown once the plug-ins have placed it (show_at_start).
  return start_environment();
}

// Starts making the web view's environment, then its controller (environment_created,
// controller_created); again when the browser process has ended.
std::optional<std::string> WebViewWindow::start_environment() {
  // The web view reads the user's language from its options, not from the process's locale,
  // and serves our scheme with an authority, as a secure origin.
  auto options = Microsoft::WRL::Make<CoreWebView2EnvironmentOptions>();
  if (!options) return std::string("out of memory");
  options->put_Language(setup_.language.c_str());
  Microsoft::WRL::ComPtr<ICoreWebView2EnvironmentOptions4> scheme_options;
  auto scheme = Microsoft::WRL::Make<CoreWebView2CustomSchemeRegistration>(app_scheme_wide);
  if (scheme && SUCCEEDED(options.As(&scheme_options))) {
    scheme->put_TreatAsSecure(TRUE);
    scheme->put_HasAuthorityComponent(TRUE);
    ICoreWebView2CustomSchemeRegistration* registrations[] = {scheme.Get()};
    scheme_options->SetCustomSchemeRegistrations(1, registrations);
  }

  ComRef<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> created(
      make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
          [this](HRESULT result, ICoreWebView2Environment* environment) {
            environment_created(result, environment);
            return S_OK;
          }));
  const HRESULT started = setup_.create_environment(nullptr, setup_.data_folder.c_str(), options.Get(), created.get());
  if (FAILED(started)) {
    fail("the WebView2 environment could not be created: " + hresult_text(started), runtime_not_found(started));
  }
  return std::nullopt;
}

void WebViewWindow::environment_created(HRESULT result, ICoreWebView2Environment* environment) {
  if (failed_) return;
  if (FAILED(result) || environment == nullptr) {
    fail("the WebView2 environment could not be created: " + hresult_text(FAILED(result) ? result : E_POINTER),
         runtime_not_found(result));
    return;
  }
  environment_ = ComRef<ICoreWebView2Environment>::share(environment);
  ComRef<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> created(
      make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
          [this](HRESULT result, ICoreWebView2Controller* controller) {
            controller_created(result, controller);
            return S_OK;
          }));
  const HRESULT started = environment_->CreateCoreWebView2Controller(window_, created.get());
  if (FAILED(started)) fail("the WebView2 web view could not be created: " + hresult_text(started));
}

namespace {

// A counter computer is shared by the staff and its customers: no link addresses shown over the
// page, no history swipes on a touch screen, and no form values (customers' names, CPFs, phones)
// or passwords kept and offered back. Zoom is as in the Linux build: the page is not zoomed by the
// keyboard or the mouse wheel, only by a pinch on a touch screen. The later settings exist only in
// newer runtimes; an older one keeps its defaults for what it lacks.
void apply_counter_settings(ICoreWebView2Settings* settings) {
  settings->put_IsStatusBarEnabled(FALSE);
  settings->put_IsZoomControlEnabled(FALSE);
  ComRef<ICoreWebView2Settings4> forms;
  if (SUCCEEDED(settings->QueryInterface(IID_PPV_ARGS(forms.put()))) && forms) {
    forms->put_IsGeneralAutofillEnabled(FALSE);
    forms->put_IsPasswordAutosaveEnabled(FALSE);
  }
  ComRef<ICoreWebView2Settings5> pinch;
  if (SUCCEEDED(settings->QueryInterface(IID_PPV_ARGS(pinch.put()))) && pinch) pinch->put_IsPinchZoomEnabled(TRUE);
  ComRef<ICoreWebView2Settings6> swipe;
  if (SUCCEEDED(settings->QueryInterface(IID_PPV_ARGS(swipe.put()))) && swipe) {
    swipe->put_IsSwipeNavigationEnabled(FALSE);
  }
}

}  // namespace

void WebViewWindow::controller_created(HRESULT result, ICoreWebView2Controller* controller) {
  if (failed_ || window_ == nullptr) return;
  if (FAILED(result) || controller == nullptr) {
    fail("the WebView2 web view could not be created: " + hresult_text(FAILED(result) ? result : E_POINTER));
    return;
  }
  controller_ = ComRef<ICoreWebView2Controller>::share(controller);
  if (FAILED(controller_->get_CoreWebView2(view_.put())) || !view_) {
    fail("the WebView2 web view has no page");
    return;
  }
  ComRef<ICoreWebView2Settings> settings;
  if (SUCCEEDED(view_->get_Settings(settings.put())) && settings) {
    settings->put_AreDevToolsEnabled(FALSE);
    // The page's own pages talk to the shell only through the bridge's messages.
    settings->put_IsWebMessageEnabled(TRUE);
    settings->put_AreHostObjectsAllowed(FALSE);
    apply_counter_settings(settings.get());
  }
  fit_to_window();

  const std::wstring filter = wide(std::string(app_origin_text) + "/*");
  view_->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  EventRegistrationToken token{};
  ComRef<ICoreWebView2WebResourceRequestedEventHandler> requested(
      make_handler<ICoreWebView2WebResourceRequestedEventHandler>(
          [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
            serve(args);
            return S_OK;
          }));
  view_->add_WebResourceRequested(requested.get(), &token);
  ComRef<ICoreWebView2WebMessageReceivedEventHandler> received(
      make_handler<ICoreWebView2WebMessageReceivedEventHandler>(
          [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
            receive(args);
            return S_OK;
          }));
  view_->add_WebMessageReceived(received.get(), &token);
  confine_navigation();
  ComRef<ICoreWebView2ProcessFailedEventHandler> process_failed_handler(
      make_handler<ICoreWebView2ProcessFailedEventHandler>(
          [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
            process_failed(args);
            return S_OK;
          }));
  view_->add_ProcessFailed(process_failed_handler.get(), &token);

  // The page is opened once every script is in place, so its first document already has them.
  auto remaining = std::make_shared<std::size_t>(setup_.scripts.size());
  const std::wstring start = wide(std::string(app_origin_text) + "/" + std::string(setup_.config->url));
  auto navigate = [this, start] {
    if (view_) view_->Navigate(start.c_str());
  };
  if (setup_.scripts.empty()) navigate();
  // Every script runs in every document and frame: each acts only in our top document.
  for (const auto& script : setup_.scripts) {
    ComRef<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler> added(
        make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
            [this, remaining, navigate](HRESULT result, LPCWSTR) {
              if (FAILED(result)) {
                fail("a page script could not be added to the web view: " + hresult_text(result));
                return S_OK;
              }
              if (--*remaining == 0) navigate();
              return S_OK;
            }));
    view_->AddScriptToExecuteOnDocumentCreated(wide(webview2_top_document_script(app_origin_text, script)).c_str(),
                                               added.get());
  }
}

// A renderer that died or hangs leaves the page blank: it is loaded again. A browser process
// that ended takes the controller with it: the web view is made again. Other helper processes
// (GPU, utilities, a frame's renderer) the runtime starts again by itself.
void WebViewWindow::process_failed(ICoreWebView2ProcessFailedEventArgs* args) {
  COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
  if (args == nullptr || FAILED(args->get_ProcessFailedKind(&kind))) return;
  switch (kind) {
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
      if (setup_.log) {
        setup_.log(log::Level::warn, kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED
                                         ? "the page's renderer process ended; loading the page again"
                                         : "the page's renderer process stopped answering; loading the page again");
      }
      if (view_) view_->Reload();
      return;
    case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
      if (setup_.log) setup_.log(log::Level::warn, "the web view's browser process ended; making the web view again");
      // Not from inside the dead web view's own event: from the window's message loop.
      tasks_->post([this](ICoreWebView2*) { remake_web_view(); });
      return;
    default:
      return;
  }
}

void WebViewWindow::remake_web_view() {
  if (failed_ || window_ == nullptr) return;
  if (controller_) controller_->Close();
  controller_ = {};
  view_ = {};
  environment_ = {};
  if (auto error = start_environment()) fail(std::move(*error));
}

void WebViewWindow::confine_navigation() {
  EventRegistrationToken token{};
  ComRef<ICoreWebView2ContentLoadingEventHandler> loading(make_handler<ICoreWebView2ContentLoadingEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*) {
        ++tasks_->document;
        return S_OK;
      }));
  view_->add_ContentLoading(loading.get(), &token);
  ComRef<ICoreWebView2NavigationStartingEventHandler> starting(make_handler<ICoreWebView2NavigationStartingEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        judge(args, NavigationKind::top_document);
        return S_OK;
      }));
  view_->add_NavigationStarting(starting.get(), &token);
  ComRef<ICoreWebView2NavigationStartingEventHandler> frame(make_handler<ICoreWebView2NavigationStartingEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        judge(args, NavigationKind::frame);
        return S_OK;
      }));
  view_->add_FrameNavigationStarting(frame.get(), &token);
  // No second window, as on every system: a web address goes to the browser, nothing else opens.
  ComRef<ICoreWebView2NewWindowRequestedEventHandler> popup(make_handler<ICoreWebView2NewWindowRequestedEventHandler>(
      [this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
        WebViewText uri;
        args->put_Handled(TRUE);
        if (FAILED(args->get_Uri(uri.put()))) return S_OK;
        act_on(judge_navigation({web_view_text(uri), current_source(), NavigationKind::new_window, false}, app_origin_text),
               web_view_text(uri));
        return S_OK;
      }));
  view_->add_NewWindowRequested(popup.get(), &token);
}

void WebViewWindow::judge(ICoreWebView2NavigationStartingEventArgs* args, NavigationKind kind) {
  WebViewText uri;
  BOOL user = FALSE;
  if (FAILED(args->get_Uri(uri.put()))) {
    args->put_Cancel(TRUE);
    return;
  }
  args->get_IsUserInitiated(&user);
  const std::string target = web_view_text(uri);
  const auto verdict = judge_navigation({target, current_source(), kind, user == TRUE}, app_origin_text);
  if (verdict != NavigationVerdict::go) args->put_Cancel(TRUE);
  act_on(verdict, target);
}

void WebViewWindow::act_on(NavigationVerdict verdict, const std::string& target) {
  if (verdict == NavigationVerdict::open_outside) {
    if (auto error = plugins::open_with_default_handler(target)) {
      std::fprintf(stderr, "could not open %s in the default browser: %s\n", target.c_str(), error->c_str());
    }
  } else if (verdict == NavigationVerdict::refuse) {
    std::fprintf(stderr, "the window did not go to %s: not an address of the app\n", target.c_str());
  }
}

std::string WebViewWindow::current_source() const {
  WebViewText source;
  if (!view_ || FAILED(view_->get_Source(source.put()))) return {};
  return web_view_text(source);
}

void WebViewWindow::run_script(std::string script) {
  tasks_->post([text = wide(script)](ICoreWebView2* view) {
    if (view) view->ExecuteScript(text.c_str(), nullptr);
  });
}

void WebViewWindow::run_tasks() {
  std::vector<std::function<void(ICoreWebView2*)>> tasks;
  {
    std::lock_guard lock(tasks_->mutex);
    tasks.swap(tasks_->pending);
  }
  for (auto& task : tasks) task(view_.get());
}

void WebViewWindow::fit_to_window() {
  if (!controller_) return;
  RECT bounds{};
  if (!window_ || !GetClientRect(window_, &bounds)) return;
  controller_->put_Bounds(bounds);
}

void WebViewWindow::fail(std::string error, bool runtime_missing) {
  if (failed_) return;
  failed_ = true;
  setup_.on_failure(std::move(error), runtime_missing);
}

void WebViewWindow::unminimize() {
  if (window_ && IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
}

void WebViewWindow::show_at_start() {
  if (!window_ || IsWindowVisible(window_) || GetPropW(window_, keep_hidden_property)) return;
  ShowWindow(window_, SW_SHOWDEFAULT);
  UpdateWindow(window_);
}

void WebViewWindow::show() {
  if (window_) ShowWindow(window_, SW_SHOW);
}

void WebViewWindow::set_focus() {
  if (!window_) return;
  SetForegroundWindow(window_);
  if (controller_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
}

LRESULT WebViewWindow::handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case run_tasks_message:
      run_tasks();
      return 0;
    case WM_SIZE:
      fit_to_window();
      return 0;
    case WM_GETMINMAXINFO: {
      // The minimum inner size is in logical pixels: scaled to the window's monitor.
      const SIZE minimum = outer_size(setup_.config->min_width, setup_.config->min_height, dpi_of(window));
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize.x = minimum.cx;
      info->ptMinTrackSize.y = minimum.cy;
      return 0;
    }
    case WM_DESTROY:
      {
        std::lock_guard lock(tasks_->mutex);
        tasks_->window = nullptr;
      }
      if (controller_) controller_->Close();
      controller_ = {};
      view_ = {};
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace balcora::framework
