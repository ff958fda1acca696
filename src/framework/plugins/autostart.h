#pragma once
// Start at login: an XDG autostart entry that starts this executable, made only when the
// interface enables it.

#include "framework/app.h"

namespace balcora::framework::plugins {

Plugin autostart_plugin();

}  // namespace balcora::framework::plugins
