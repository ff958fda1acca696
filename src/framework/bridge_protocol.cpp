#include "framework/bridge_protocol.h"

#include <algorithm>
#include <cctype>

namespace balcora::framework {

namespace {

void fill(std::string& script, std::string_view marker, std::string_view value) {
  for (auto at = script.find(marker); at != std::string::npos; at = script.find(marker, at + value.size())) {
    script.replace(at, marker.size(), value);
  }
}

void fill_event_names(std::string& script) {
  fill(script, "@CALL_EVENT@", bridge_call_event);
  fill(script, "@ANSWER_EVENT@", bridge_answer_event);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> strict_percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::string bridge_page_script() {
  // Calls travel to the bridge's own script world as events on the document, answers come back
  // the same way; the world answers a call by cancelling its event, so a call that nobody takes
  // fails at once instead of waiting forever. Answers travel as JSON text and are parsed here, so
  // every JSON value round-trips exactly. A refused or failed call rejects with the plain error
  // text, never an Error object.
  std::string script = R"JS((() => {
  if (window.__BALCORA__) return;
  const doc = document;
  const dispatch = EventTarget.prototype.dispatchEvent;
  const Custom = CustomEvent;
  const clone = structuredClone;
  const parse = JSON.parse;
  const pending = new Map();
  let nextCall = 1;
  const errorText = (error) =>
    (error && typeof error === "object" && "message" in error) ? String(error.message) : String(error);
  doc.addEventListener("@ANSWER_EVENT@", (event) => {
    const answer = event.detail;
    const call = answer && pending.get(answer.id);
    if (!call) return;
    pending.delete(answer.id);
    if (!answer.ok) { call.reject(String(answer.text)); return; }
    try { call.resolve(parse(answer.text)); } catch (error) { call.reject(errorText(error)); }
  });
  const send = (detail) => new Promise((resolve, reject) => {
    const id = nextCall++;
    pending.set(id, { resolve, reject });
    const taken = !dispatch.call(doc, new Custom("@CALL_EVENT@", { detail: { ...detail, id }, cancelable: true }));
    if (!taken && pending.delete(id)) reject("the shell's bridge is not available in this page");
  });
  const invoke = (cmd, args) => {
    let call;
    // What cannot be copied to the bridge (a function, say) fails here, with the copy's reason.
    try { call = clone({ cmd: String(cmd), args: args === undefined ? {} : args }); }
    catch (error) { return Promise.reject(errorText(error)); }
    return send(call);
  };
  // Raw bytes travel as the body of a POST to our own scheme, never through JSON.
  const invokeRaw = async (cmd, bytes, headers) => {
    if (!(bytes instanceof ArrayBuffer) && !ArrayBuffer.isView(bytes)) {
      throw "invokeRaw takes its bytes as a Uint8Array or an ArrayBuffer";
    }
    const texts = {};
    for (const [name, value] of Object.entries(headers || {})) texts[name] = String(value);
    return send({ cmd: String(cmd), raw: true, bytes, headers: texts });
  };
  const listeners = new Map();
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
  fill_event_names(script);
  return script;
}

std::string bridge_world_script(std::string_view key) {
  // Runs in the bridge's own script world of the top frame only. The page's scripts share the
  // document but not this world's objects: they cannot wrap its fetch or Headers, never see the
  // key, and the message handler exists in this world alone, so no other frame can post to it.
  std::string script = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.@HANDLER@;
  if (!handler) return;
  const key = "@KEY@";
  const errorText = (error) =>
    (error && typeof error === "object" && "message" in error) ? String(error.message) : String(error);
  const answer = (id, ok, text) =>
    document.dispatchEvent(new CustomEvent("@ANSWER_EVENT@", { detail: { id, ok, text: String(text) } }));
@RAW_CALL@
  document.addEventListener("@CALL_EVENT@", (event) => {
    const call = event.detail;
    if (!call || typeof call !== "object" || typeof call.id !== "number") return;
    event.preventDefault();
    const cmd = String(call.cmd);
    let sent;
    try {
      sent = call.raw ? rawCall(cmd, call.bytes, call.headers)
                      : handler.postMessage({ key, cmd, args: call.args === undefined ? {} : call.args });
    } catch (error) {
      sent = Promise.reject(error);
    }
    Promise.resolve(sent).then((text) => answer(call.id, true, text), (error) => answer(call.id, false, errorText(error)));
  });
})();
)JS";
  fill(script, "@HANDLER@", bridge_handler_name);
  fill(script, "@RAW_CALL@", raw_call_script());
  fill(script, "@KEY@", key);
  fill_event_names(script);
  return script;
}

std::string raw_call_script() {
  std::string script = R"JS(  const rawCall = async (cmd, bytes, headers) => {
    if (!(bytes instanceof ArrayBuffer) && !ArrayBuffer.isView(bytes)) throw "the raw call's bytes did not arrive";
    const sent = new Headers();
    for (const [name, value] of Object.entries(headers || {})) sent.set(name, String(value));
    sent.set("@KEY_HEADER@", key);
    sent.set("@LENGTH_HEADER@", String(bytes.byteLength));
    const response = await fetch("@RAW_PATH@" + encodeURIComponent(cmd),
                                 { method: "POST", body: bytes, headers: sent, cache: "no-store" });
    const text = await response.text();
    if (!response.ok) throw text;
    return text;
  };)JS";
  fill(script, "@KEY_HEADER@", raw_call_key_header);
  fill(script, "@LENGTH_HEADER@", raw_call_length_header);
  fill(script, "@RAW_PATH@", raw_call_path);
  return script;
}

bool is_raw_call_path(std::string_view path) { return path.substr(0, raw_call_path.size()) == raw_call_path; }

std::optional<std::string> raw_call_command(std::string_view path) {
  if (!is_raw_call_path(path)) return std::nullopt;
  // Malformed escapes, an escaped NUL and an empty name answer null.
  auto decoded = strict_percent_decode(path.substr(raw_call_path.size()));
  if (!decoded || decoded->empty()) return std::nullopt;
  return decoded;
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
