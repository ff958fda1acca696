#pragma once
// The logging plug-in: installs the one logging facility every component writes through.

#include "framework/app.h"

namespace balcora::framework::plugins {

Plugin logging_plugin(log::Settings settings);

}  // namespace balcora::framework::plugins
