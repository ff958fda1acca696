// Reading and replacing the window-state file with GLib.

#include "framework/plugins/window_state.h"

#include "framework/gobject_ptr.h"

#include <glib.h>

#include <cerrno>
#include <cstring>

namespace balcora::window_state {

WindowStates load_states(const std::filesystem::path& file) {
  // GLib reports every failure (missing, a folder, no permission) as a value; an istream
  // would throw for some of them.
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(file.c_str(), &contents, &length, nullptr)) return {};
  const framework::GCharPtr owned(contents);
  return parse_states(std::string_view(contents, length));
}

SaveResult save_states(const std::filesystem::path& file, const WindowStates& states) {
  const auto folder = file.parent_path();
  if (!folder.empty() && g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
    return {"cannot write " + file.string() + ": cannot create its folder: " + std::strerror(errno)};
  }
  const std::string text = serialize_states(states);
  GError* raw = nullptr;
  // GLib writes a temporary file beside the target, syncs it and renames it over the target.
  const bool written = g_file_set_contents_full(file.c_str(), text.data(), static_cast<gssize>(text.size()),
                                                G_FILE_SET_CONTENTS_CONSISTENT, 0600, &raw);
  const framework::GErrorPtr error(raw);
  if (!written) return {"cannot write " + file.string() + ": " + (error ? error->message : "unknown error")};
  return {};
}

}  // namespace balcora::window_state
