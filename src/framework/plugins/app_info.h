#pragma once
// The framework's read-only application queries ("plugin:app|version" and the like) and the
// registration of app-level event listeners.

#include "framework/app.h"

#include <string_view>

namespace balcora::framework::plugins {

// Our framework's own version, raised when its plug-in interface or the bridge changes.
inline constexpr std::string_view framework_version = "0.1.0";

// How the program is installed on a counter computer: a Debian package.
inline constexpr std::string_view bundle_type = "deb";

// version, name, identifier, framework_version, bundle_type, supports_multiple_windows (false:
// the program has the one window `main`), register_listener and remove_listener.
//
// A listener is an event name and a channel the page opened with __BALCORA__.channel(); the
// registration is kept until removed. The desktop shell has no app-level events of its own (they
// belong to mobile systems), so nothing is ever sent on those channels.
Plugin app_info_plugin();

}  // namespace balcora::framework::plugins
