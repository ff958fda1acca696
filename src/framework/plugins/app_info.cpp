#include "framework/plugins/app_info.h"

namespace balcora::framework::plugins {

Plugin app_info_plugin() {
  Plugin plugin;
  plugin.name = "app";
  plugin.invoke = [](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    const auto& config = *app.context().config;
    if (call.name == "version") {
      responder->respond(ok(std::string(config.package.version)));
    } else if (call.name == "name") {
      responder->respond(ok(std::string(config.package.name)));
    } else if (call.name == "identifier") {
      responder->respond(ok(std::string(config.identifier)));
    } else {
      return false;
    }
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
