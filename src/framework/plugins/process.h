#pragma once
// Restarting the application (after an update is installed).

#include "framework/app.h"

namespace balcora::framework::plugins {

Plugin process_plugin();

}  // namespace balcora::framework::plugins
