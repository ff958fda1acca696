// The window's read-only queries on Windows, from what Win32 reports. The process is aware of
// each monitor's DPI, so Win32's sizes and positions are physical pixels already, as the queries
// answer them; the scale factor is the window's (or monitor's) DPI over 96.

#include "framework/plugins/window_plugins.h"
#include "framework/plugins/window_queries.h"
#include "framework/plugins/window_target_win32.h"
#include "platform/win32_text.h"

#include <windows.h>

#include <shellscalingapi.h>

#include <string_view>

namespace balcora::framework::plugins {
namespace {

constexpr double standard_dpi = 96.0;

// RECT's right and bottom edges are exclusive, so plain differences give the size: {100, 50, 900,
// 650} becomes position (100, 50) and size 800 x 600.
LogicalRect rect_of(const RECT& rect) { return {{rect.left, rect.top}, {rect.right - rect.left, rect.bottom - rect.top}}; }

LONG_PTR style_of(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

RECT outer_rect(HWND window) {
  // Zeroed first, as the call's result is not looked at: a failure that writes nothing yields
  // zeros rather than stack garbage.
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

double monitor_scale(HMONITOR monitor) {
  UINT dpi_x = 0, dpi_y = 0;
  // An unreadable or zero DPI counts as 96, so callers get a usable factor. A reading of 144 gives
  // 1.5.
  if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) || dpi_x == 0) return 1.0;
  return dpi_x / standard_dpi;
}

// {name, position, size, workArea, scaleFactor}: the shared shape, in physical pixels already.
Json monitor_answer(HMONITOR monitor) {
  // Null is an ordinary input: current_monitor asks with MONITOR_DEFAULTTONULL, which finds
  // nothing for a window lying off every monitor.
  if (!monitor) return nullptr;
  MONITORINFOEXW info{};
  // Win32 tells MONITORINFOEXW from the shorter MONITORINFO by this size, so it must be set before
  // the call for szDevice to be filled.
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return nullptr;
  MonitorFacts facts;
  if (auto name = platform::win32::narrow(info.szDevice)) facts.name = std::move(*name);
  facts.geometry = rect_of(info.rcMonitor);
  facts.work_area = rect_of(info.rcWork);
  Json json = monitor_json(facts);
  // facts.scale stays 1 so that monitor_json multiplies nothing. That also makes it write a
  // scaleFactor of 1, which is replaced here by the real, possibly fractional one.
  json["scaleFactor"] = monitor_scale(monitor);
  return json;
}

// A window without a frame that covers its whole monitor.
bool is_fullscreen(HWND window) {
  // WS_CAPTION is two bits (border and dialog frame). Either one alone rules out full screen here,
  // while is_decorated asks for both.
  if ((style_of(window) & WS_CAPTION) != 0) return false;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) return false;
  const RECT outer = outer_rect(window);
  // Compared with the whole monitor, not its work area, so a frameless window that stops at the
  // taskbar does not count.
  return EqualRect(&info.rcMonitor, &outer) != FALSE;
}

bool is_closable(HWND window) {
  if ((style_of(window) & WS_SYSMENU) == 0 || (GetClassLongPtrW(window, GCL_STYLE) & CS_NOCLOSE) != 0) return false;
  // FALSE fetches the menu as it stands; TRUE would reset it to the default and lose a greyed
  // Close item.
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return true;
  const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  // GetMenuState answers -1 when the item does not exist. That is tested first, because -1 has all
  // bits set and would otherwise read as greyed.
  return state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

std::string title_of(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // One more than the length, since the count given to GetWindowTextW includes the terminator.
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(window, title.data(), length + 1);
  return platform::win32::narrow_lossy(title.c_str());
}

// Applications are asked for a dark theme when the user's personalisation says apps are not light.
std::string_view theme() {
  // Starts as light, and only a successful read of 0 means dark: a missing value, or one that is
  // not a DWORD, leaves the answer light.
  DWORD light = 1;
  DWORD size = sizeof light;
  const LSTATUS read = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                    L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  return theme_of(read == ERROR_SUCCESS && light == 0, "");
}

// The answer is a plain function pointer, so the table's lambdas cannot capture anything; all they
// know is the handle that invoke has already resolved.
struct WindowQuery {
  std::string_view name;
  Json (*answer)(HWND);
};

constexpr WindowQuery window_queries[] = {
    {"is_focused", [](HWND w) { return Json(GetForegroundWindow() == w); }},
    {"is_maximized", [](HWND w) { return Json(IsZoomed(w) != FALSE); }},
    {"is_minimized", [](HWND w) { return Json(IsIconic(w) != FALSE); }},
    {"is_fullscreen", [](HWND w) { return Json(is_fullscreen(w)); }},
    {"is_always_on_top", [](HWND w) { return Json((GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0); }},
    {"is_visible", [](HWND w) { return Json(IsWindowVisible(w) != FALSE); }},
    {"is_decorated", [](HWND w) { return Json((style_of(w) & WS_CAPTION) == WS_CAPTION); }},
    {"is_resizable", [](HWND w) { return Json((style_of(w) & WS_THICKFRAME) != 0); }},
    {"is_closable", [](HWND w) { return Json(is_closable(w)); }},
    {"is_enabled", [](HWND w) { return Json(IsWindowEnabled(w) != FALSE); }},
    {"title", [](HWND w) { return Json(title_of(w)); }},
    {"scale_factor", [](HWND w) { return Json(GetDpiForWindow(w) / standard_dpi); }},
    {"inner_size",
     [](HWND w) {
       // A client rectangle starts at (0, 0), so it yields only the size; inner_position has to
       // map the origin to the screen separately. The scale of 1 keeps the physical pixels
       // unmultiplied.
       RECT client{};
       GetClientRect(w, &client);
       return physical_size(rect_of(client).size, 1);
     }},
    {"outer_size", [](HWND w) { return physical_size(rect_of(outer_rect(w)).size, 1); }},
    {"inner_position",
     [](HWND w) {
       POINT origin{0, 0};
       ClientToScreen(w, &origin);
       return physical_position({origin.x, origin.y}, 1);
     }},
    {"outer_position", [](HWND w) { return physical_position(rect_of(outer_rect(w)).position, 1); }},
    {"current_monitor", [](HWND w) { return monitor_answer(MonitorFromWindow(w, MONITOR_DEFAULTTONULL)); }},
};

// EnumDisplayMonitors calls this before it returns, so the pointer to the caller's local array in
// `list` is still valid. Returning FALSE would end the enumeration after the first monitor.
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  reinterpret_cast<Json*>(list)->push_back(monitor_answer(monitor));
  return TRUE;
}

// The queries about the desktop rather than one window.
struct DesktopQuery {
  std::string_view name;
  Json (*answer)(AppHandle&);
};

constexpr DesktopQuery desktop_queries[] = {
    {"theme", [](AppHandle&) { return Json(std::string(theme())); }},
    {"primary_monitor", [](AppHandle&) { return monitor_answer(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)); }},
    {"available_monitors",
     [](AppHandle&) {
       // Made an array explicitly, so that finding no monitor answers [] and not null.
       Json monitors = Json::array();
       EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
       return monitors;
     }},
    {"cursor_position",
     [](AppHandle&) {
       // Screen coordinates have their origin at the primary monitor's top left, so a cursor on a
       // monitor to its left has a negative x.
       POINT point{};
       GetCursorPos(&point);
       return physical_position({point.x, point.y}, 1);
     }},
    {"get_all_windows", [](AppHandle& app) { return Json(open_window_labels(app)); }},
};

}  // namespace

Plugin window_plugin() {
  Plugin plugin;
  plugin.name = "window";
  // True means the responder has been answered, with a result or an error; false means the name is
  // unknown and the responder was not used.
  plugin.invoke = [](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    // Desktop queries go first and never resolve a window, so a bad `label` argument cannot make
    // them fail.
    for (const auto& query : desktop_queries) {
      if (query.name != call.name) continue;
      responder->respond(ok(query.answer(app)));
      return true;
    }
    for (const auto& query : window_queries) {
      if (query.name != call.name) continue;
      auto window = queried_window(app, call);
      if (auto* error = std::get_if<CommandError>(&window)) {
        responder->respond(fail(std::move(error->text)));
      } else {
        responder->respond(ok(query.answer(std::get<HWND>(window))));
      }
      return true;
    }
    return false;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
