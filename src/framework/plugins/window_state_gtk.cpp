#include "framework/plugins/window_state_gtk.h"

#include "framework/plugins/window_state.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Last: Xlib's macros (None, Bool, Status, ...) must not reach the headers above.
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace balcora::window_state {
namespace {

constexpr const char* kTrackerKey = "balcora-window-state-tracker";

// Absolute window positions exist only on X11; Wayland neither reports nor accepts them.
bool positions_supported(GtkWidget* widget) {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget));
#else
  (void)widget;
  return false;
#endif
}

int scale_of(GtkWidget* widget) { return std::max(1, gtk_widget_get_scale_factor(widget)); }

std::vector<Rect> monitors_of(GdkDisplay* display) {
  std::vector<Rect> monitors;
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle g;
    gdk_monitor_get_geometry(monitor, &g);
    const int s = std::max(1, gdk_monitor_get_scale_factor(monitor));
    monitors.push_back(Rect{g.x * s, g.y * s, g.width * s, g.height * s});
  }
  return monitors;
}

// Everything one tracked window needs; owned by the window, freed on its "destroy".
struct Tracker {
  GtkWindow* window = nullptr;
  std::filesystem::path file;
  std::string label;
  unsigned flags = 0;
  WindowState state;
  bool minimized = false;
  bool maximized = false;
  bool dirty = true;  // changed since the last write
  GApplication* application = nullptr;  // weak: cleared if the application goes first
  gulong shutdown_handler = 0;

  Tracker() = default;
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;
  ~Tracker() {
    if (!application) return;
    g_signal_handler_disconnect(application, shutdown_handler);
    g_object_remove_weak_pointer(G_OBJECT(application), reinterpret_cast<gpointer*>(&application));
  }
};

Tracker* tracker_of(GtkWindow* window) {
  return static_cast<Tracker*>(g_object_get_data(G_OBJECT(window), kTrackerKey));
}

// `capture_visible` is false on "destroy": by then GTK has already hidden the window, so the
// value captured last (or set by "show") stands.
void save(Tracker& tracker, bool capture_visible) {
  if (capture_visible) tracker.state.visible = gtk_widget_get_visible(GTK_WIDGET(tracker.window));
  tracker.state.decorated = gtk_window_get_decorated(tracker.window);
  if (const auto result = save_window_state(tracker.file, tracker.label, tracker.state, tracker.flags);
      !result.ok()) {
    g_warning("window state: %s", result.error.c_str());
  }
  tracker.dirty = false;
}

gboolean on_configure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
  auto& tracker = *static_cast<Tracker*>(data);
  const int scale = scale_of(widget);
  int x = 0, y = 0, width = 0, height = 0;
  // The pair that round-trips with gtk_window_move/gtk_window_resize on restore.
  gtk_window_get_position(tracker.window, &x, &y);
  gtk_window_get_size(tracker.window, &width, &height);
  ConfigureEvent event{x * scale, y * scale, width * scale, height * scale};
  if (!positions_supported(widget)) {
    event.x = tracker.state.x;
    event.y = tracker.state.y;
  }
  // GDK may know of a maximise before its window-state-event reaches us.
  GdkWindow* gdk_window = gtk_widget_get_window(widget);
  const GdkWindowState live = gdk_window ? gdk_window_get_state(gdk_window) : GdkWindowState{};
  const bool minimized = tracker.minimized || (live & GDK_WINDOW_STATE_ICONIFIED);
  const bool maximized = tracker.maximized || (live & GDK_WINDOW_STATE_MAXIMIZED);
  tracker.state = update(tracker.state, event, minimized, maximized);
  tracker.dirty = true;
  return FALSE;
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto& tracker = *static_cast<Tracker*>(data);
  const GdkWindowState now = event->new_window_state;
  // A hidden (withdrawn) window reports no meaningful maximised or full-screen state.
  if (now & GDK_WINDOW_STATE_WITHDRAWN) return FALSE;
  tracker.minimized = now & GDK_WINDOW_STATE_ICONIFIED;
  tracker.maximized = now & GDK_WINDOW_STATE_MAXIMIZED;
  const StateChangeEvent change{tracker.maximized, (now & GDK_WINDOW_STATE_FULLSCREEN) != 0};
  tracker.state = update(tracker.state, change, tracker.minimized, tracker.maximized);
  tracker.dirty = true;
  return FALSE;
}

void on_show(GtkWidget*, gpointer data) {
  auto& tracker = *static_cast<Tracker*>(data);
  tracker.state.visible = true;
  tracker.dirty = true;
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  save(*static_cast<Tracker*>(data), /*capture_visible=*/true);
  return FALSE;  // let the window close
}

void on_shutdown(GApplication*, gpointer data) { save(*static_cast<Tracker*>(data), /*capture_visible=*/true); }

void on_destroy(GtkWidget* widget, gpointer data) {
  const std::unique_ptr<Tracker> tracker(static_cast<Tracker*>(data));
  if (tracker->dirty) save(*tracker, /*capture_visible=*/false);
  g_signal_handlers_disconnect_by_data(widget, data);
  g_object_set_data(G_OBJECT(widget), kTrackerKey, nullptr);
}

}  // namespace

bool restore_window_state(GtkWindow* window, const std::filesystem::path& file, std::string_view label,
                          unsigned flags) {
  const auto states = load_states(file);
  const auto it = states.find(label);
  if (it == states.end()) return true;

  GtkWidget* widget = GTK_WIDGET(window);
  const int scale = scale_of(widget);
  int default_width = 0, default_height = 0;
  gtk_window_get_size(window, &default_width, &default_height);  // before show: the size it will get
  const auto monitors = monitors_of(gtk_widget_get_display(widget));
  const Screen screen{default_width * scale, default_height * scale, monitors, positions_supported(widget)};
  const RestorePlan plan = plan_restore(it->second, flags, screen);

  if (plan.width && plan.height) gtk_window_resize(window, *plan.width / scale, *plan.height / scale);
  if (plan.x && plan.y) {
    gtk_window_set_position(window, GTK_WIN_POS_NONE);  // the saved place replaces the centring
    gtk_window_move(window, *plan.x / scale, *plan.y / scale);
  }
  if (plan.decorated) gtk_window_set_decorated(window, *plan.decorated);
  if (plan.maximized) {
    if (*plan.maximized) {
      gtk_window_maximize(window);
    } else {
      gtk_window_unmaximize(window);
    }
  }
  if (plan.fullscreen) {
    if (*plan.fullscreen) {
      gtk_window_fullscreen(window);
    } else {
      gtk_window_unfullscreen(window);
    }
  }
  return plan.visible.value_or(true);
}

void track_window_state(GtkWindow* window, std::filesystem::path file, std::string label, unsigned flags) {
  if (!window || tracker_of(window)) return;
  auto tracker = std::make_unique<Tracker>();
  tracker->window = window;
  tracker->flags = flags;
  const auto states = load_states(file);
  if (const auto it = states.find(label); it != states.end()) tracker->state = it->second;
  tracker->file = std::move(file);
  tracker->label = std::move(label);

  GtkWidget* widget = GTK_WIDGET(window);
  const int scale = scale_of(widget);
  int width = 0, height = 0;
  gtk_window_get_size(window, &width, &height);
  tracker->state.width = width * scale;
  tracker->state.height = height * scale;
  // Until the first window-state-event says otherwise, trust what was restored: the first
  // configure of a window restored maximised must not become its normal size.
  tracker->maximized = tracker->state.maximized;

  Tracker* raw = tracker.release();  // owned by the window from here on; freed in on_destroy
  g_object_set_data(G_OBJECT(window), kTrackerKey, raw);
  g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), raw);
  g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), raw);
  g_signal_connect(window, "show", G_CALLBACK(on_show), raw);
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), raw);
  g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), raw);
  if (GApplication* application = g_application_get_default()) {
    raw->application = application;
    g_object_add_weak_pointer(G_OBJECT(application), reinterpret_cast<gpointer*>(&raw->application));
    raw->shutdown_handler = g_signal_connect(application, "shutdown", G_CALLBACK(on_shutdown), raw);
  }
}

void save_tracked_window_state(GtkWindow* window) {
  if (Tracker* tracker = window ? tracker_of(window) : nullptr) save(*tracker, /*capture_visible=*/true);
}

}  // namespace balcora::window_state
