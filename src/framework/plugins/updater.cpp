#include "framework/plugins/updater.h"

namespace balcora::framework::plugins {

Plugin updater_plugin() {
  Plugin plugin;
  plugin.name = "updater";
  return plugin;
}

}  // namespace balcora::framework::plugins
