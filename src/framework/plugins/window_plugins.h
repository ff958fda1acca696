#pragma once
// The framework's built-in window and web-view plug-ins: the cheap read-only queries, answered
// from what GTK reports ("plugin:window|is_visible", "plugin:webview|webview_size" and the like).
// A query names its window with the `label` argument, or means the first configured window.
// Nothing here changes a window; the commands they do not offer answer "not found".

#include "framework/app.h"

namespace balcora::framework::plugins {

// is_focused, is_maximized, is_minimized, is_visible, is_fullscreen, is_decorated,
// is_resizable, is_closable, is_enabled, is_always_on_top, title, inner_size, outer_size,
// inner_position, outer_position, scale_factor, theme, current_monitor, primary_monitor,
// available_monitors, cursor_position, get_all_windows.
Plugin window_plugin();

// webview_size, webview_position, get_all_webviews: each window has one web view, whose
// label is the window's.
Plugin webview_plugin();

}  // namespace balcora::framework::plugins
