// Start at login on Linux: an XDG autostart entry that starts this executable.

#include "framework/plugins/atomic_file.h"
#include "framework/plugins/autostart_entry.h"
#include "framework/plugins/autostart_entry_store.h"

#include <glib.h>

#include <optional>
#include <system_error>

namespace balcora::framework::plugins {
namespace {

// Adding, removing and looking up all go through this path, so they agree on one file. A changed
// product name leads to a different file, and an entry under the old name is no longer found.
std::filesystem::path entry_path(const AppHandle& app) {
  return autostart_entry_path(g_get_user_config_dir(), app.context().config->product_name);
}

}  // namespace

CommandResult add_autostart_entry(const AppHandle& app, const std::optional<std::filesystem::path>& executable) {
  if (!executable) return fail("cannot start at login: the executable's path is unknown");
  const auto path = entry_path(app);
  std::error_code error;
  // Must come before the write, which creates its temporary file in this same folder. Folders
  // already present are not an error.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return fail("cannot create " + path.parent_path().string() + ": " + error.message());
  const auto text = autostart_entry_text(app.context().config->product_name, *executable);
  // Borrows the text's bytes without copying, so the text has to outlive the write below.
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto failed = write_file_atomically(path, bytes)) return fail(*failed);
  return ok(nullptr);
}

CommandResult remove_autostart_entry(const AppHandle& app) {
  const auto path = entry_path(app);
  std::error_code error;
  std::filesystem::remove(path, error);  // no entry is not an error: it is already off
  if (error) return fail("cannot remove " + path.string() + ": " + error.message());
  return ok(nullptr);
}

// Only the file's presence counts, not its content. A lookup that fails answers false instead of
// throwing.
bool has_autostart_entry(const AppHandle& app) {
  std::error_code error;
  return std::filesystem::exists(entry_path(app), error);
}

}  // namespace balcora::framework::plugins
