/*
 * Answers the web view's size and position and lists the windows that have a view, using GTK
 * widgets. The two single-view queries share one path that finds the window, then its child, and
 * hands both to a measuring function. Measurements are taken in GTK's logical units and passed on
 * together with the view's scale factor.
 */
#include "framework/plugins/window_plugins.h"
#include "framework/plugins/window_queries.h"
#include "framework/plugins/window_target_gtk.h"

#include <gtk/gtk.h>

namespace balcora::framework::plugins {
namespace {

// The window's one web view: the window's only child.
GtkWidget* view_of(GtkWindow* window) { return gtk_bin_get_child(GTK_BIN(window)); }

// The measuring functions run only with a window and a view that exist, so they need no null
// checks of their own.
CommandResult view_query(AppHandle& app, const CommandCall& call, Json (*answer)(GtkWindow*, GtkWidget*)) {
  auto window = queried_window(app, call);
  if (auto* error = std::get_if<CommandError>(&window)) return fail(std::move(error->text));
  auto* gtk_window = std::get<GtkWindow*>(window);
  GtkWidget* view = view_of(gtk_window);
  if (!view) return fail("the window has no web view");
  return ok(answer(gtk_window, view));
}

Json view_size(GtkWindow*, GtkWidget* view) {
  const LogicalSize size{gtk_widget_get_allocated_width(view), gtk_widget_get_allocated_height(view)};
  return physical_size(size, gtk_widget_get_scale_factor(view));
}

// Where the view sits inside its window.
Json view_position(GtkWindow* window, GtkWidget* view) {
  LogicalPosition position;
  // GTK reports failure when, for example, a widget is not realised yet; the position then falls
  // back to its default value.
  if (!gtk_widget_translate_coordinates(view, GTK_WIDGET(window), 0, 0, &position.x, &position.y)) position = {};
  return physical_position(position, gtk_widget_get_scale_factor(view));
}

Json all_webviews(AppHandle& app) {
  std::vector<std::string> with_view;
  for (auto& label : open_window_labels(app)) {
    // The label is moved only after it has served to look up the window, since it may be empty
    // afterwards. Windows without a child are left out.
    if (view_of(static_cast<GtkWindow*>(app.window(label)->native_window()))) with_view.push_back(std::move(label));
  }
  return webview_list(with_view);
}

}  // namespace

Plugin webview_plugin() {
  return webview_plugin_measuring(
      {[](AppHandle& app, const CommandCall& call) { return view_query(app, call, view_size); },
       [](AppHandle& app, const CommandCall& call) { return view_query(app, call, view_position); }, all_webviews});
}

}  // namespace balcora::framework::plugins
