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
    // Closing an unknown handle is not an error: the page may close twice. A resource that
    // finishes closing later (an open file put in place) answers once it has.
    const bool known = app.resources().close_async(rid->get<ResourceTable::Id>(),
                                                   [responder](std::optional<std::string> error) {
                                                     responder->respond(error ? fail(*error) : ok(nullptr));
                                                   });
    if (!known) responder->respond(ok(nullptr));
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
