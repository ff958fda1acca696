/*
 * Builds a plug-in whose start hook gives the app a new Logger made from the captured settings.
 */
#include "framework/plugins/logging.h"

namespace balcora::framework::plugins {

Plugin logging_plugin(log::Settings settings) {
  Plugin plugin;
  plugin.name = "log";
  plugin.on_start = [settings = std::move(settings)](AppHandle& app) {
    app.set_logger(std::make_unique<log::Logger>(settings));
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
