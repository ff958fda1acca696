#pragma once
// The bridge between the pages and the shell, without the web view: the script the pages get,
// the message they post, and the decision of where a call goes.

#include "framework/capabilities.h"
#include "framework/command.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace balcora::framework {

// The script world of the bridge: the message handler "balcora" exists only there, and only the
// top frame of our origin gets a script in it. The page reaches it through two document events.
inline constexpr std::string_view bridge_handler_name = "balcora";
inline constexpr std::string_view bridge_world_name = "balcora-bridge";
inline constexpr std::string_view bridge_call_event = "balcora-bridge-call";
inline constexpr std::string_view bridge_answer_event = "balcora-bridge-answer";

// invokeRaw posts its bytes to this path of the app's own origin, followed by the URL-encoded
// command identifier ("/__ipc__/plugin%3Afs%7Cwrite_file"). The scheme handler routes the path
// before any asset lookup, so no asset can shadow it.
inline constexpr std::string_view raw_call_path = "/__ipc__/";
// The request headers that carry this process's key and the number of bytes on a raw call.
inline constexpr std::string_view raw_call_key_header = "balcora-invoke-key";
inline constexpr std::string_view raw_call_length_header = "balcora-invoke-length";

// The script injected first into the top frame of our origin, in the page's world. It defines
// window.__BALCORA__ with invoke(command, args), invokeRaw(command, bytes, headers),
// channel(callback) and listen(event, callback), and hands every call to the bridge's world. It
// holds no secret: whatever a page script wraps, it sees only its own calls.
std::string bridge_page_script();

// The bridge's own half of the top document, shared by every system: it takes the page's calls
// (the events of bridge_page_script), sends each with `key` through `transport` and hands the
// answers back; raw calls go as a POST to our scheme. `transport` is a script expression: a
// function that posts one message and resolves to the answer's JSON text (rejects with the error
// text), or null where this document may not call.
std::string bridge_script(std::string_view transport, std::string_view key);

// A transport over a channel without replies of its own (WebView2's messages): each message gets
// an "id" bound to its document, and only answers to this document's calls are taken. `post` is a
// script expression of a function posting one message; `subscribe` one of a function that hands
// each arriving answer ({id, ok, text}) to the function it is given.
std::string numbered_transport_script(std::string_view post, std::string_view subscribe);

// The field of a message from the shell that carries an answer: {"<field>": {id, ok, text}}.
inline constexpr std::string_view bridge_answer_field = "__balcoraAnswer";

// The message that answers the call with `id` through a numbered transport: a command's JSON value
// travels as its text, which the page parses, so every value round-trips exactly; an error travels
// as its plain text. Never throws, whatever bytes a command put in its answer.
std::string bridge_answer_message(const Json& id, const CommandResult& result);

// The script of the bridge's own world in WebKitGTK (the message handler's transport).
std::string bridge_world_script(std::string_view key);

// The bridge scripts' `rawCall(cmd, bytes, headers)`: a POST of the bytes to the raw-call path with
// the headers and the script's `key`, resolving to the answer's text, rejecting with the error's.
std::string raw_call_script();

// Whether a request path of the app's scheme is a raw call rather than an asset.
bool is_raw_call_path(std::string_view path);

// The command identifier of a raw call's path; nothing when it names none or is malformed.
std::optional<std::string> raw_call_command(std::string_view path);

// Percent-decoding where every "%" must start two hexadecimal digits and none may stand for NUL;
// nothing otherwise. The raw-call path and the headers of raw calls are read with it.
std::optional<std::string> strict_percent_decode(std::string_view text);

// The headers a raw call hands to its command: names in lower case, the bridge's own left out.
std::map<std::string, std::string> raw_call_headers(std::span<const std::pair<std::string, std::string>> sent);

// The script that delivers an event to the page's listeners.
std::string event_script(std::string_view event, const Json& payload);

struct BridgeMessage {
  std::string key;
  Json id;  // what a numbered transport answers by; null when the message carried none usable
  CommandCall call;
};

struct BridgeRefusal {
  Json id;
  std::string text;
};

// Decodes a posted message ({"key", "id"?, "cmd", "args"}); the refusal when it is malformed.
std::variant<BridgeMessage, BridgeRefusal> decode_bridge_message(std::string_view json_text);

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
