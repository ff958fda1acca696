#include "framework/plugins/window_state_gtk.h"
#include "framework/plugins/window_state_plugin.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace balcora::framework::plugins {
namespace {

// The windows still alive, so the ones open when the loop ends (a restart) can be saved.
using OpenWindows = std::vector<GtkWindow*>;

void forget_window(GtkWidget* widget, gpointer data) {
  auto* open = static_cast<OpenWindows*>(data);
  open->erase(std::remove(open->begin(), open->end(), GTK_WINDOW(widget)), open->end());
}

}  // namespace

Plugin window_state_plugin(std::filesystem::path state_file, unsigned flags) {
  auto open = std::make_shared<OpenWindows>();
  Plugin plugin;
  plugin.name = "window-state";
  plugin.on_window_created = [state_file, flags, open](AppHandle&, WindowHandle& window) {
    auto* gtk_window = static_cast<GtkWindow*>(window.native_window());
    const bool visible = window_state::restore_window_state(gtk_window, state_file, window.label(), flags);
    // A window saved as hidden stays hidden until something shows it.
    if (!visible) g_object_set_data(G_OBJECT(gtk_window), "balcora-keep-hidden", GINT_TO_POINTER(1));
    window_state::track_window_state(gtk_window, state_file, std::string(window.label()), flags);
    open->push_back(gtk_window);
    g_signal_connect(gtk_window, "destroy", G_CALLBACK(forget_window), open.get());
  };
  plugin.on_exit = [open](AppHandle&) {
    for (auto* window : *open) window_state::save_tracked_window_state(window);
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
