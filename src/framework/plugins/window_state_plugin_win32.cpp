// The window-state plug-in on Windows: each window gets its saved placement before it is first
// shown, and its placement is written when it is destroyed (closed by the user, or at the end of
// the loop on exit and restart). The same file and record as on every system; sizes are the
// inner size and positions the outer top-left corner, in physical pixels.

#include "framework/keep_hidden_win32.h"
#include "framework/plugins/window_state.h"
#include "framework/plugins/window_state_plugin.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <vector>

namespace balcora::framework::plugins {
namespace {

using window_state::WindowState;

constexpr UINT_PTR subclass_id = 0x57535441;  // any number of ours, one subclass per window

// What one tracked window needs; owned by the window's subclass, freed with the window.
struct Tracker {
  std::filesystem::path file;
  std::string label;
  unsigned flags = 0;
  bool visible = true;  // as last shown or hidden: at its destruction a window is already hidden
};

UINT dpi_of(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  return dpi == 0 ? 96 : dpi;
}

// The frame's share of the outer size: the outer size minus the inner one.
SIZE frame_of(HWND window) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi_of(window));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// GetWindowPlacement answers in workspace coordinates, which differ from the screen's by a
// taskbar at the top or the left of the window's monitor.
POINT workspace_offset(const RECT& rect) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) return {0, 0};
  return {monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top};
}

std::vector<window_state::Rect> monitors() {
  std::vector<window_state::Rect> found;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT area, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<window_state::Rect>*>(list)->push_back(
            {area->left, area->top, area->right - area->left, area->bottom - area->top});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The placement the window would come back to: its normal rectangle even while it is minimised
// or maximised.
WindowState tracked_state(HWND window, const Tracker& tracker) {
  WindowState state;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) return state;
  const RECT& normal = placement.rcNormalPosition;
  const POINT offset = workspace_offset(normal);
  const SIZE frame = frame_of(window);
  state.x = normal.left + offset.x;
  state.y = normal.top + offset.y;
  state.prev_x = state.x;
  state.prev_y = state.y;
  state.width = (normal.right - normal.left) - frame.cx;
  state.height = (normal.bottom - normal.top) - frame.cy;
  state.maximized = IsZoomed(window) || (IsIconic(window) && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
  state.visible = tracker.visible;
  state.decorated = true;
  state.fullscreen = false;
  return state;
}

void save(HWND window, const Tracker& tracker) {
  if (const auto result =
          window_state::save_window_state(tracker.file, tracker.label, tracked_state(window, tracker), tracker.flags);
      !result.ok()) {
    std::fprintf(stderr, "window state: %s\n", result.error.c_str());
  }
}

LRESULT CALLBACK follow_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
  auto* tracker = reinterpret_cast<Tracker*>(data);
  switch (message) {
    case WM_SHOWWINDOW:
      // Only ShowWindow's own requests (lparam 0), not an owner being minimised.
      if (lparam == 0) tracker->visible = wparam != 0;
      break;
    case WM_DESTROY:
      save(window, *tracker);
      break;
    case WM_NCDESTROY:
      RemovePropW(window, keep_hidden_property);
      RemoveWindowSubclass(window, follow_window, subclass_id);
      delete tracker;
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

// Applies the saved state of the window (not shown yet) over its configured placement. The
// visibility it should have when the application shows its windows.
bool restore(HWND window, const config::WindowConfig& config, const std::filesystem::path& file, unsigned flags) {
  const auto states = window_state::load_states(file);
  const auto it = states.find(config.label);
  if (it == states.end()) return true;
  const UINT dpi = dpi_of(window);
  const auto screens = monitors();
  const window_state::Screen screen{MulDiv(static_cast<int>(config.width), static_cast<int>(dpi), 96),
                                    MulDiv(static_cast<int>(config.height), static_cast<int>(dpi), 96), screens, true};
  const auto plan = window_state::plan_restore(it->second, flags, screen);

  RECT current{};
  GetWindowRect(window, &current);
  const SIZE frame = frame_of(window);
  const int width = plan.width ? *plan.width + frame.cx : current.right - current.left;
  const int height = plan.height ? *plan.height + frame.cy : current.bottom - current.top;
  // Without a saved position a centred window stays centred at its new size.
  int x = current.left + ((current.right - current.left) - width) / 2;
  int y = current.top + ((current.bottom - current.top) - height) / 2;
  if (!config.center) {
    x = current.left;
    y = current.top;
  }
  if (plan.x && plan.y) {
    x = *plan.x;
    y = *plan.y;
  }
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  const bool visible = plan.visible.value_or(true);
  if (visible && plan.maximized.value_or(false)) ShowWindow(window, SW_SHOWMAXIMIZED);
  return visible;
}

const config::WindowConfig* config_of(const AppHandle& app, std::string_view label) {
  const auto& config = *app.context().config;
  for (std::size_t i = 0; i < config.window_count; ++i) {
    if (config.windows[i].label == label) return &config.windows[i];
  }
  return nullptr;
}

}  // namespace

Plugin window_state_plugin(std::filesystem::path state_file, unsigned flags) {
  Plugin plugin;
  plugin.name = "window-state";
  plugin.on_window_created = [state_file, flags](AppHandle& app, WindowHandle& handle) {
    auto* window = static_cast<HWND>(handle.native_window());
    const auto* config = config_of(app, handle.label());
    if (window == nullptr || config == nullptr) return;
    auto* tracker = new Tracker{state_file, std::string(handle.label()), flags, true};
    tracker->visible = restore(window, *config, state_file, flags);
    // A window saved as hidden stays hidden until something shows it.
    if (!tracker->visible) SetPropW(window, keep_hidden_property, reinterpret_cast<HANDLE>(1));
    if (!SetWindowSubclass(window, follow_window, subclass_id, reinterpret_cast<DWORD_PTR>(tracker))) delete tracker;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
