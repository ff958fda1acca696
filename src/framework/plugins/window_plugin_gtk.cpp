/*
 * Answers read-only questions about windows, monitors, the theme and the pointer from two tables
 * that pair a command name with a function. The plugin searches the desktop table first and the
 * window table second, and only a match in the latter resolves a target window. Answers about
 * geometry are read in GTK's logical units and handed to the conversion helpers with a scale
 * factor. Several of them have a fallback for a window that is not realised and so has no
 * GdkWindow yet.
 */
#include "framework/plugins/window_plugins.h"
#include "framework/plugins/window_queries.h"
#include "framework/plugins/window_target_gtk.h"

#include <gtk/gtk.h>

#include <string_view>

namespace balcora::framework::plugins {
namespace {

int scale_of(GtkWindow* window) { return gtk_widget_get_scale_factor(GTK_WIDGET(window)); }

// The state the window manager last reported; nothing before the window is realised.
bool has_state(GtkWindow* window, GdkWindowState flag) {
  // A GtkWindow gets its GdkWindow on realisation, so the null test makes each state flag read as
  // false until then.
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  return gdk_window && (gdk_window_get_state(gdk_window) & flag) != 0;
}

// Where the window and its frame (the window manager's decorations) are on the screen.
LogicalRect frame_of(GtkWindow* window) {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  // Without a GdkWindow there are no frame extents to ask for. GTK's own position and size stand
  // in, and that size does not include the window manager's decorations.
  if (!gdk_window) {
    LogicalRect rect;
    gtk_window_get_position(window, &rect.position.x, &rect.position.y);
    gtk_window_get_size(window, &rect.size.width, &rect.size.height);
    return rect;
  }
  GdkRectangle extents{};
  gdk_window_get_frame_extents(gdk_window, &extents);
  return {{extents.x, extents.y}, {extents.width, extents.height}};
}

LogicalPosition inner_position_of(GtkWindow* window) {
  LogicalPosition position;
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  if (gdk_window) {
    // The origin is that of the window's content in root coordinates, so it can differ from the
    // frame's corner by the title bar and border.
    gdk_window_get_origin(gdk_window, &position.x, &position.y);
  } else {
    gtk_window_get_position(window, &position.x, &position.y);
  }
  return position;
}

std::optional<MonitorFacts> facts_of(GdkMonitor* monitor) {
  // Lets callers pass on GDK's answer unchecked, such as the primary monitor, which is null when
  // none is designated.
  if (!monitor) return std::nullopt;
  MonitorFacts facts;
  // The model may be unknown and thus null, in which case the name keeps its default.
  if (const char* model = gdk_monitor_get_model(monitor)) facts.name = model;
  GdkRectangle geometry{}, work_area{};
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &work_area);
  facts.geometry = {{geometry.x, geometry.y}, {geometry.width, geometry.height}};
  facts.work_area = {{work_area.x, work_area.y}, {work_area.width, work_area.height}};
  facts.scale = gdk_monitor_get_scale_factor(monitor);
  return facts;
}

Json theme() {
  GtkSettings* settings = gtk_settings_get_default();
  // This must be a gboolean, not a bool: g_object_get writes an int through the pointer. Both
  // variables hold usable defaults in case there are no settings.
  gboolean prefer_dark = FALSE;
  gchar* theme_name = nullptr;
  // The closing nullptr ends the variable argument list; without it GLib would read on past the
  // arguments.
  if (settings) g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme_name, nullptr);
  // g_object_get hands over its own copy of the string, so it is copied here before being freed.
  // Freeing null is harmless.
  const std::string name = theme_name ? theme_name : "";
  g_free(theme_name);
  return std::string(theme_of(prefer_dark, name));
}

struct WindowQuery {
  std::string_view name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  Json (*answer)(GtkWindow*);
};

// GTK's yes-or-no answers are ints, and comparing them with FALSE makes the JSON hold true or
// false instead of a number. A query is added by adding a row; the dispatcher needs no change.
constexpr WindowQuery window_queries[] = {
    {"is_focused", [](GtkWindow* w) { return Json(gtk_window_is_active(w) != FALSE); }},
    {"is_maximized", [](GtkWindow* w) { return Json(gtk_window_is_maximized(w) != FALSE); }},
    {"is_minimized", [](GtkWindow* w) { return Json(has_state(w, GDK_WINDOW_STATE_ICONIFIED)); }},
    {"is_fullscreen", [](GtkWindow* w) { return Json(has_state(w, GDK_WINDOW_STATE_FULLSCREEN)); }},
    {"is_always_on_top", [](GtkWindow* w) { return Json(has_state(w, GDK_WINDOW_STATE_ABOVE)); }},
    {"is_visible", [](GtkWindow* w) { return Json(gtk_widget_get_visible(GTK_WIDGET(w)) != FALSE); }},
    {"is_decorated", [](GtkWindow* w) { return Json(gtk_window_get_decorated(w) != FALSE); }},
    {"is_resizable", [](GtkWindow* w) { return Json(gtk_window_get_resizable(w) != FALSE); }},
    {"is_closable", [](GtkWindow* w) { return Json(gtk_window_get_deletable(w) != FALSE); }},
    {"is_enabled", [](GtkWindow* w) { return Json(gtk_widget_get_sensitive(GTK_WIDGET(w)) != FALSE); }},
    {"title", [](GtkWindow* w) { const char* t = gtk_window_get_title(w); return Json(t ? t : ""); }},
    {"scale_factor", [](GtkWindow* w) { return Json(scale_of(w)); }},
    {"inner_size",
     [](GtkWindow* w) {
       // This is the size without the window manager's decorations, whereas outer_size goes
       // through the frame.
       LogicalSize size;
       gtk_window_get_size(w, &size.width, &size.height);
       return physical_size(size, scale_of(w));
     }},
    {"outer_size", [](GtkWindow* w) { return physical_size(frame_of(w).size, scale_of(w)); }},
    {"inner_position", [](GtkWindow* w) { return physical_position(inner_position_of(w), scale_of(w)); }},
    {"outer_position", [](GtkWindow* w) { return physical_position(frame_of(w).position, scale_of(w)); }},
    {"current_monitor",
     [](GtkWindow* w) {
       GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(w));
       // A window that is not realised is on no monitor yet, so the answer is null and not an
       // error.
       if (!gdk_window) return Json(nullptr);
       return monitor_json(facts_of(gdk_display_get_monitor_at_window(gdk_window_get_display(gdk_window), gdk_window)));
     }},
};

// The queries about the desktop rather than one window.
struct DisplayQuery {
  std::string_view name;
  Json (*answer)(AppHandle&, GdkDisplay*);
};

// These functions receive a display that is known to exist, as the dispatcher checks it before the
// call. Their names are searched before those of the window queries.
constexpr DisplayQuery display_queries[] = {
    {"theme", [](AppHandle&, GdkDisplay*) { return theme(); }},
    {"primary_monitor",
     [](AppHandle&, GdkDisplay* d) { return monitor_json(facts_of(gdk_display_get_primary_monitor(d))); }},
    {"available_monitors",
     [](AppHandle&, GdkDisplay* d) {
       Json monitors = Json::array();
       for (int i = 0; i < gdk_display_get_n_monitors(d); ++i) {
         monitors.push_back(monitor_json(facts_of(gdk_display_get_monitor(d, i))));
       }
       return monitors;
     }},
    {"cursor_position",
     [](AppHandle&, GdkDisplay* d) {
       // With no seat or pointer this default position is still answered, not an error.
       LogicalPosition position;
       GdkSeat* seat = gdk_display_get_default_seat(d);
       GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
       if (pointer) gdk_device_get_position(pointer, nullptr, &position.x, &position.y);
       GdkMonitor* monitor = gdk_display_get_monitor_at_point(d, position.x, position.y);
       // The scale comes from the monitor found for the pointer's position, since monitors may
       // differ; without a monitor it is 1.
       return physical_position(position, monitor ? gdk_monitor_get_scale_factor(monitor) : 1);
     }},
    {"get_all_windows", [](AppHandle& app, GdkDisplay*) { return Json(open_window_labels(app)); }},
};

}  // namespace

Plugin window_plugin() {
  Plugin plugin;
  plugin.name = "window";
  // The return value says whether the command is known here, not whether it succeeded. A known
  // name gets exactly one response, which may be a failure, and then true.
  plugin.invoke = [](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    for (const auto& query : display_queries) {
      if (query.name != call.name) continue;
      // Fetched only after a name has matched, so a missing display does not affect the window
      // queries or unknown commands.
      GdkDisplay* display = gdk_display_get_default();
      responder->respond(display ? ok(query.answer(app, display)) : fail("there is no display"));
      return true;
    }
    for (const auto& query : window_queries) {
      if (query.name != call.name) continue;
      // The target is resolved after the name matches, so an unknown command never yields a window
      // error. A failed lookup passes its text on as the response.
      auto window = queried_window(app, call);
      if (auto* error = std::get_if<CommandError>(&window)) {
        responder->respond(fail(std::move(error->text)));
      } else {
        responder->respond(ok(query.answer(std::get<GtkWindow*>(window))));
      }
      return true;
    }
    // Nothing has been sent to the responder at this point, so the caller is still free to answer.
    return false;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
