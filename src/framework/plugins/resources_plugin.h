#pragma once
// "plugin:resources|close": the page lets go of a handle it holds.

#include "framework/app.h"

namespace balcora::framework::plugins {

Plugin resources_plugin();

}  // namespace balcora::framework::plugins
