#include "framework/plugins/resources_plugin.h"

namespace balcora::framework::plugins {

Plugin resources_plugin() {
  Plugin plugin;
  plugin.name = "resources";
  plugin.invoke = [](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    if (call.name != "close") return false;
    const auto rid = call.args.find("rid");
    if (rid == call.args.end() || !rid->is_number_integer()) {
      responder->respond(fail("invalid args `rid` for command `close`: expected an integer"));
      return true;
    }
    // Closing an unknown handle is not an error: the page may close twice.
    app.resources().close(rid->get<ResourceTable::Id>());
    responder->respond(ok(nullptr));
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
