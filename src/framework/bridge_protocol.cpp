#include "framework/bridge_protocol.h"

#include "framework/gobject_ptr.h"

#include <glib.h>

#include <algorithm>
#include <cctype>

namespace balcora::framework {

std::string bridge_script(std::string_view key) {
  // Answers travel as JSON text and are parsed here, so every JSON value round-trips exactly.
  // A refused or failed call rejects with the plain error text, never an Error object.
  std::string script = R"JS((() => {
  if (window.__BALCORA__) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.balcora;
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const key = "@KEY@";
  const listeners = new Map();
  const errorText = (error) =>
    (error && typeof error === "object" && "message" in error) ? String(error.message) : String(error);
  const invoke = (cmd, args) =>
    post({ key, cmd: String(cmd), args: args === undefined ? {} : args }).then(
      (text) => JSON.parse(text),
      (error) => { throw errorText(error); });
  // Raw bytes travel as the body of a POST to our own scheme, never through JSON. The fetch is
  // the one the page had before any of its scripts ran, so a page script cannot see the key.
  const fetchRaw = window.fetch.bind(window);
  const invokeRaw = async (cmd, bytes, headers) => {
    if (!(bytes instanceof ArrayBuffer) && !ArrayBuffer.isView(bytes)) {
      throw "invokeRaw takes its bytes as a Uint8Array or an ArrayBuffer";
    }
    let response, text;
    try {
      const sent = new Headers();
      for (const [name, value] of Object.entries(headers || {})) sent.set(name, String(value));
      sent.set("@KEY_HEADER@", key);
      sent.set("@LENGTH_HEADER@", String(bytes.byteLength));
      response = await fetchRaw("@RAW_PATH@" + encodeURIComponent(String(cmd)),
                                { method: "POST", body: bytes, headers: sent, cache: "no-store" });
      text = await response.text();
    } catch (error) {
      throw errorText(error);
    }
    if (!response.ok) throw text;
    return JSON.parse(text);
  };
  const listen = (event, callback) => {
    const set = listeners.get(event) || new Set();
    set.add(callback);
    listeners.set(event, set);
    return () => set.delete(callback);
  };
  const emit = (event, payload) => {
    const set = listeners.get(event);
    if (set) for (const callback of [...set]) { try { callback(payload); } catch (e) { console.error(e); } }
  };
  // A channel is a numbered event stream for one call (an update download's progress).
  let nextChannel = 1;
  const channel = (callback) => {
    const id = nextChannel++;
    const unlisten = listen("__channel:" + id, callback);
    return { id, close: unlisten };
  };
  Object.defineProperty(window, "__BALCORA__", {
    value: Object.freeze({ invoke, invokeRaw, listen, channel, __emit: emit }),
    writable: false, configurable: false, enumerable: false,
  });
  Object.defineProperty(window, "__BALCORA_SHELL__", { value: true, writable: false, configurable: false });
})();
)JS";
  const auto fill = [&script](std::string_view marker, std::string_view value) {
    script.replace(script.find(marker), marker.size(), value);
  };
  fill("@KEY@", key);
  fill("@KEY_HEADER@", raw_call_key_header);
  fill("@LENGTH_HEADER@", raw_call_length_header);
  fill("@RAW_PATH@", raw_call_path);
  return script;
}

bool is_raw_call_path(std::string_view path) { return path.substr(0, raw_call_path.size()) == raw_call_path; }

std::optional<std::string> raw_call_command(std::string_view path) {
  if (!is_raw_call_path(path)) return std::nullopt;
  const std::string encoded(path.substr(raw_call_path.size()));
  // Malformed escapes and an escaped NUL answer null.
  GCharPtr decoded(g_uri_unescape_string(encoded.c_str(), nullptr));
  if (!decoded || !*decoded) return std::nullopt;
  return std::string(decoded.get());
}

std::map<std::string, std::string> raw_call_headers(std::span<const std::pair<std::string, std::string>> sent) {
  std::map<std::string, std::string> headers;
  for (const auto& [name, value] : sent) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == raw_call_key_header || lower == raw_call_length_header) continue;
    headers[lower] = value;
  }
  return headers;
}

std::string event_script(std::string_view event, const Json& payload) {
  return "window.__BALCORA__ && window.__BALCORA__.__emit(" + Json(std::string(event)).dump() + ", " +
         payload.dump() + ");";
}

std::variant<BridgeMessage, std::string> decode_bridge_message(std::string_view json_text) {
  Json message = Json::parse(json_text, nullptr, false);
  if (!message.is_object()) return std::string("the bridge message is not an object");
  const auto key = message.find("key");
  const auto cmd = message.find("cmd");
  if (key == message.end() || !key->is_string()) return std::string("the bridge message has no key");
  if (cmd == message.end() || !cmd->is_string()) return std::string("the bridge message has no command");
  Json args = message.contains("args") ? message["args"] : Json::object();
  if (args.is_null()) args = Json::object();
  if (!args.is_object()) return std::string("the arguments of a command must be an object");
  return BridgeMessage{key->get<std::string>(), CommandCall{cmd->get<std::string>(), std::move(args)}};
}

Route route_call(std::span<const Grant> grants, const CallOrigin& origin, std::string_view identifier) {
  const auto grant = find_grant(grants, identifier, origin);
  if (!grant) return RefuseCall{not_allowed_text(identifier)};
  constexpr std::string_view prefix = "plugin:";
  if (identifier.substr(0, prefix.size()) == prefix) {
    const auto bar = identifier.find('|', prefix.size());
    if (bar == std::string_view::npos) return RefuseCall{not_found_text(identifier)};
    return ToPlugin{std::string(identifier.substr(prefix.size(), bar - prefix.size())),
                    std::string(identifier.substr(bar + 1)), grant->scope};
  }
  return ToApp{};
}

}  // namespace balcora::framework
