/*
 * Joins the identifier to the per-user base folders GLib reports, without creating them or
 * checking that they exist.
 */
#include "platform/folders.h"

#include <glib.h>

namespace balcora::platform {

// GLib reads the XDG_* variables, which keeps tests hermetic.
std::filesystem::path config_folder(std::string_view identifier) {
  return std::filesystem::path(g_get_user_config_dir()) / identifier;
}

std::filesystem::path data_folder(std::string_view identifier) {
  return std::filesystem::path(g_get_user_data_dir()) / identifier;
}

std::filesystem::path cache_folder(std::string_view identifier) {
  return std::filesystem::path(g_get_user_cache_dir()) / identifier;
}

// No identifier is added, so the user's other programs share this folder.
std::filesystem::path runtime_folder() { return std::filesystem::path(g_get_user_runtime_dir()); }

// With data home /d, identifier "app" gives /d/app/logs.
std::filesystem::path log_folder(std::string_view identifier) { return data_folder(identifier) / "logs"; }

}  // namespace balcora::platform
