// The web view's read-only queries on Windows: each window has one web view, which fills its
// client area (the window keeps the view's bounds on the client rectangle).

#include "framework/plugins/window_plugins.h"
#include "framework/plugins/window_queries.h"
#include "framework/plugins/window_target_win32.h"

#include <windows.h>

namespace balcora::framework::plugins {
namespace {

CommandResult view_query(AppHandle& app, const CommandCall& call, Json (*answer)(HWND)) {
  auto window = queried_window(app, call);
  if (auto* error = std::get_if<CommandError>(&window)) return fail(std::move(error->text));
  return ok(answer(std::get<HWND>(window)));
}

Json view_size(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return physical_size({client.right - client.left, client.bottom - client.top}, 1);
}

// Where the view sits inside its window: at the client area's origin.
Json view_position(HWND) { return physical_position({0, 0}, 1); }

}  // namespace

Plugin webview_plugin() {
  return webview_plugin_measuring(
      {[](AppHandle& app, const CommandCall& call) { return view_query(app, call, view_size); },
       [](AppHandle& app, const CommandCall& call) { return view_query(app, call, view_position); },
       [](AppHandle& app) { return webview_list(open_window_labels(app)); }});
}

}  // namespace balcora::framework::plugins
