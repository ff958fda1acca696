#pragma once
// Self-update from signed packages.

#include "framework/app.h"

namespace balcora::framework::plugins {

Plugin updater_plugin();

}  // namespace balcora::framework::plugins
