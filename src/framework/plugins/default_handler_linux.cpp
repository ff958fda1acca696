/*
 * Hands the URL to GIO's default launcher and answers its error text on failure.
 */
#include "framework/plugins/default_handler.h"

#include "framework/gobject_ptr.h"

#include <gio/gio.h>

namespace balcora::framework::plugins {

std::optional<std::string> open_with_default_handler(const std::string& url) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return std::nullopt;
  // Takes over the error, whose message is copied into the answer.
  GErrorPtr owned(error);
  return owned ? owned->message : "failed to open " + url;
}

}  // namespace balcora::framework::plugins
