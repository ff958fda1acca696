/*
 * Answers the page's questions about the application and keeps its register of event listeners.
 * The plug-in's invoke function matches the command name and responds before it returns, either
 * with a constant or configured value or with the result of a change to the register. Both
 * register commands read their arguments through listener_of, whose refusal text becomes the error
 * answer.
 */
#include "framework/plugins/app_info.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace balcora::framework::plugins {
namespace {

using Listener = std::pair<std::string, long long>;  // event, channel id
using Listeners = std::set<Listener>;

// {event, <channel key>} from the arguments, or the refusal of the first one that is wrong.
std::variant<Listener, std::string> listener_of(const CommandCall& call, const char* channel_key) {
  // Captures the call by reference, which is fine because it is used only before listener_of
  // returns.
  const auto refuse = [&call](std::string_view key, std::string_view problem) {
    return "invalid args `" + std::string(key) + "` for command `" + call.name + "`: " + std::string(problem);
  };
  // The event is checked first, so when both arguments are wrong the refusal names only the event.
  const auto event = call.args.find("event");
  if (event == call.args.end() || !event->is_string()) return refuse("event", "expected a string");
  const auto channel = call.args.find(channel_key);
  if (channel == call.args.end() || !channel->is_number_integer()) return refuse(channel_key, "expected an integer");
  return Listener{event->get<std::string>(), channel->get<long long>()};
}

// The register is a set, so registering the same pair twice succeeds but keeps one entry, and a
// single removal drops it.
CommandResult register_listener(Listeners& listeners, const CommandCall& call) {
  auto listener = listener_of(call, "handler");
  if (auto* refused = std::get_if<std::string>(&listener)) return fail(std::move(*refused));
  listeners.insert(std::get<Listener>(std::move(listener)));
  return ok(nullptr);
}

// The channel arrives as "channelId" here but as "handler" on registration: handler 7 for an event
// is removed by channelId 7 with the same event name.
CommandResult remove_listener(Listeners& listeners, const CommandCall& call) {
  auto listener = listener_of(call, "channelId");
  if (auto* refused = std::get_if<std::string>(&listener)) return fail(std::move(*refused));
  // These names refer into the local listener, not into the set, so they stay valid for the error
  // text after the erase.
  const auto& [event, channel] = std::get<Listener>(listener);
  if (listeners.erase(std::get<Listener>(listener)) == 0) {
    return fail("no listener for the event `" + event + "` on channel " + std::to_string(channel));
  }
  return ok(nullptr);
}

}  // namespace

Plugin app_info_plugin() {
  // Calls arrive on the main thread only, so the registrations need no lock.
  auto listeners = std::make_shared<Listeners>();
  Plugin plugin;
  plugin.name = "app";
  // The lambda holds the shared pointer, so the register lives as long as the plug-in's function,
  // and copies of that function share it.
  plugin.invoke = [listeners](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    const auto& config = *app.context().config;
    if (call.name == "version") {
      responder->respond(ok(std::string(config.package.version)));
    } else if (call.name == "name") {
      responder->respond(ok(std::string(config.package.name)));
    } else if (call.name == "identifier") {
      responder->respond(ok(std::string(config.identifier)));
    } else if (call.name == "framework_version") {
      responder->respond(ok(std::string(framework_version)));
    } else if (call.name == "bundle_type") {
      responder->respond(ok(std::string(bundle_type)));
    } else if (call.name == "supports_multiple_windows") {
      responder->respond(ok(false));
    } else if (call.name == "register_listener") {
      responder->respond(register_listener(*listeners, call));
    } else if (call.name == "remove_listener") {
      responder->respond(remove_listener(*listeners, call));
    } else {
      // Nothing has been answered on this path; returning false makes dispatch_call send the
      // not-found text.
      return false;
    }
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
