#pragma once
// The bridge between the pages and the shell, without the web view: the script the pages get,
// the message they post, and the decision of where a call goes.

#include "framework/capabilities.h"
#include "framework/command.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace balcora::framework {

// The name of the script message handler the pages post to.
inline constexpr std::string_view bridge_handler_name = "balcora";

// The script injected first into every page of the application's own origin. It defines
// window.__BALCORA__ with invoke(command, args) and listen(event, callback); `key` is this
// process's secret, which only pages of our origin receive, so other frames cannot call in.
std::string bridge_script(std::string_view key);

// The script that delivers an event to the page's listeners.
std::string event_script(std::string_view event, const Json& payload);

struct BridgeMessage {
  std::string key;
  CommandCall call;
};

// Decodes a posted message ({"key", "cmd", "args"}); an error text when it is malformed.
std::variant<BridgeMessage, std::string> decode_bridge_message(std::string_view json_text);

struct RefuseCall {
  std::string text;
};
struct ToPlugin {
  std::string plugin;
  std::string command;
  int scope;
};
struct ToApp {};
using Route = std::variant<RefuseCall, ToPlugin, ToApp>;

// Where a call goes: refused by the capability, to a plug-in ("plugin:<name>|<command>"), or to
// the program's own command handler.
Route route_call(std::span<const Grant> grants, const CallOrigin& origin, std::string_view identifier);

}  // namespace balcora::framework
