#pragma once
// Applies and records window state (window_state.h) on GTK windows.
// Sizes and positions in the file are physical pixels: GTK's logical pixels times the
// window's scale factor. Absolute positions are used only on X11.

#include <gtk/gtk.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace balcora::window_state {

// Applies the saved state of `label` (the kinds in `flags`) over the window's configured
// defaults. Call it before the window is shown. A missing or corrupt file changes nothing.
// Returns false when the restored state says the window was hidden, so the caller can leave
// it hidden; true otherwise (also when nothing was saved).
bool restore_window_state(GtkWindow* window, const std::filesystem::path& file, std::string_view label,
                          unsigned flags);

// Follows the window's moves, resizes and state changes, and writes its entry when the window
// is closed or destroyed, when the default GApplication shuts down, and on
// save_tracked_window_state(). Tracking ends with the window's "destroy"; a second call for the
// same window is ignored.
void track_window_state(GtkWindow* window, std::filesystem::path file, std::string label, unsigned flags);

// Writes the entry of a tracked window now (for an exit path that ends the process without
// destroying its windows, such as a restart). Does nothing for an untracked window.
void save_tracked_window_state(GtkWindow* window);

}  // namespace balcora::window_state
