/*
 * Puts one page call through the capability check, then offers it to the named plug-in or to the
 * program's handler, where true means the callee has taken over the answer and false leaves the
 * not-found text to be sent here.
 */
#include "framework/call_dispatch.h"

#include "framework/bridge_protocol.h"

namespace balcora::framework {

void dispatch_call(AppHandle& app, std::span<Plugin> plugins, const CommandHandler& handler,
                   std::string_view window_label, CommandCall call, ResponderPtr responder) {
  const auto route = route_call(app.context().grants, CallOrigin{std::string(window_label), true}, call.name);
  if (const auto* refused = std::get_if<RefuseCall>(&route)) {
    responder->respond(fail(refused->text));
    return;
  }
  if (const auto* to_plugin = std::get_if<ToPlugin>(&route)) {
    for (auto& plugin : plugins) {
      if (plugin.name != to_plugin->plugin || !plugin.invoke) continue;
      // Args and raw are moved out here, so a call the plug-in declines cannot be offered again
      // and the loop ends; call.name is left in place for the not-found text.
      CommandCall plugin_call{to_plugin->command, std::move(call.args), std::move(call.raw)};
      if (plugin.invoke(app, plugin_call, to_plugin->scope, responder)) return;
      break;
    }
    responder->respond(fail(not_found_text(call.name)));
    return;
  }
  if (handler && handler(app, call, responder)) return;
  responder->respond(fail(not_found_text(call.name)));
}

}  // namespace balcora::framework
