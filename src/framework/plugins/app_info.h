#pragma once
// The framework's read-only application queries ("plugin:app|version" and the like).

#include "framework/app.h"

namespace balcora::framework::plugins {

Plugin app_info_plugin();

}  // namespace balcora::framework::plugins
