/*
 * Handles the restart command by answering success before it restarts the app; other command names
 * return false, unanswered.
 */
#include "framework/plugins/process.h"

namespace balcora::framework::plugins {

Plugin process_plugin() {
  Plugin plugin;
  plugin.name = "process";
  plugin.invoke = [](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    if (call.name != "restart") return false;
    responder->respond(ok(nullptr));
    app.restart();
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
