// The start-at-login plug-in, the same on every system over its entry (autostart_entry_store.h).

#include "framework/executable_path.h"
#include "framework/plugins/autostart.h"
#include "framework/plugins/autostart_entry_store.h"

#include <memory>
#include <optional>

namespace balcora::framework::plugins {

Plugin autostart_plugin() {
  // Resolved at start: after an update has replaced the file, the running process's own path
  // may name the old one.
  auto executable = std::make_shared<std::optional<std::filesystem::path>>();
  Plugin plugin;
  plugin.name = "autostart";
  plugin.on_start = [executable](AppHandle&) {
    *executable = executable_path();
    return true;
  };
  plugin.invoke = [executable](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    if (call.name == "enable") {
      responder->respond(add_autostart_entry(app, *executable));
    } else if (call.name == "disable") {
      responder->respond(remove_autostart_entry(app));
    } else if (call.name == "is_enabled") {
      responder->respond(ok(has_autostart_entry(app)));
    } else {
      return false;
    }
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
