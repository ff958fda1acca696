#include "framework/plugins/fs.h"

namespace balcora::framework::plugins {

Plugin fs_plugin() {
  Plugin plugin;
  plugin.name = "fs";
  return plugin;
}

}  // namespace balcora::framework::plugins
