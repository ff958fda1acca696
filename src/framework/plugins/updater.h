#pragma once
// Self-update from signed packages: "plugin:updater|check", "download", "install" and
// "download_and_install". Network and disk work runs on worker threads; progress messages and
// answers reach the page through the main loop.

#include "framework/app.h"

namespace balcora::framework::plugins {

// Reads its settings from the configuration's "updater" entry at each call.
Plugin updater_plugin();

}  // namespace balcora::framework::plugins
