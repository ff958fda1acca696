#include "framework/plugins/autostart.h"

namespace balcora::framework::plugins {

Plugin autostart_plugin() {
  Plugin plugin;
  plugin.name = "autostart";
  return plugin;
}

}  // namespace balcora::framework::plugins
