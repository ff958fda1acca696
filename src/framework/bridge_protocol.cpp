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
  // A channel is a numbered event stream for one call (an update download's progress). Its numbers
  // start at random in each document: the shell sends events to whatever page is shown, and a
  // stream of a page that is gone must not reach a channel of the next one.
  let nextChannel = crypto.getRandomValues(new Uint32Array(1))[0] + 1;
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

std::string bridge_script(std::string_view transport, std::string_view key) {
  // The bridge's half of the document, the same on every system but for `transport`. The key
  // lives in this closure only, and whatever carries it was taken before any page script ran
  // (fetch, Object.create): a page script that later wraps a built-in never sees it.
  std::string script = R"JS((() => {
  const send = @TRANSPORT@;
  if (typeof send !== "function") return;
  const key = @KEY@;
  const doc = document;
  const dispatch = EventTarget.prototype.dispatchEvent;
  const Custom = CustomEvent;
  const errorText = (error) =>
    (error && typeof error === "object" && "message" in error) ? String(error.message) : String(error);
  const answer = (id, ok, text) =>
    dispatch.call(doc, new Custom("@ANSWER_EVENT@", { detail: { id, ok, text: String(text) } }));
@RAW_CALL@
  doc.addEventListener("@CALL_EVENT@", (event) => {
    const call = event.detail;
    if (!call || typeof call !== "object" || typeof call.id !== "number") return;
    event.preventDefault();
    const cmd = String(call.cmd);
    let sent;
    try {
      sent = call.raw ? rawCall(cmd, call.bytes, call.headers)
                      : send({ key, cmd, args: call.args === undefined ? {} : call.args });
    } catch (error) {
      sent = Promise.reject(error);
    }
    Promise.resolve(sent).then((text) => answer(call.id, true, text), (error) => answer(call.id, false, errorText(error)));
  });
})();
)JS";
  fill(script, "@TRANSPORT@", transport);
  fill(script, "@RAW_CALL@", raw_call_script());
  fill(script, "@KEY@", answer_json(Json(std::string(key))));
  fill_event_names(script);
  return script;
}

std::string numbered_transport_script(std::string_view post, std::string_view subscribe) {
  // A call's id is "<document>.<n>", the document part drawn at random when the document is
  // created: an answer posted after a full navigation finds no call of the new document with its
  // id and is dropped, so a call never resolves with another call's answer.
  std::string script = R"JS(((post, subscribe) => {
    const words = crypto.getRandomValues(new Uint32Array(4));
    let documentId = "";
    for (let i = 0; i < words.length; i++) documentId += words[i].toString(36).padStart(7, "0");
    const pending = new Map();
    let next = 1;
    subscribe((reply) => {
      if (!reply || typeof reply !== "object" || typeof reply.id !== "string") return;
      const call = pending.get(reply.id);
      if (!call) return;
      pending.delete(reply.id);
      if (reply.ok === true) call.resolve(String(reply.text)); else call.reject(String(reply.text));
    });
    return (message) => new Promise((resolve, reject) => {
      const id = documentId + "." + next++;
      pending.set(id, { resolve, reject });
      try { post({ ...message, id }); } catch (error) { pending.delete(id); reject(error); }
    });
  })(@POST@, @SUBSCRIBE@))JS";
  fill(script, "@POST@", post);
  fill(script, "@SUBSCRIBE@", subscribe);
  return script;
}

std::string bridge_world_script(std::string_view key) {
  // Runs in the bridge's own script world of the top frame only. The page's scripts share the
  // document but not this world's objects, and the message handler exists in this world alone,
  // so no other frame can post to it. WebKit answers each message through its own reply, which
  // belongs to the document that posted it.
  std::string transport = R"JS((() => {
    const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.@HANDLER@;
    return handler ? (message) => handler.postMessage(message) : null;
  })())JS";
  fill(transport, "@HANDLER@", bridge_handler_name);
  return bridge_script(transport, key);
}

std::string raw_call_script() {
  // Plain records without a prototype carry the key to fetch: no getter or setter a page script
  // put on Object.prototype is called on the way.
  std::string script = R"JS(  const rawFetch = fetch;
  const blank = Object.create;
  const entries = Object.entries;
  const encode = encodeURIComponent;
  const rawCall = async (cmd, bytes, headers) => {
    if (!(bytes instanceof ArrayBuffer) && !ArrayBuffer.isView(bytes)) throw "the raw call's bytes did not arrive";
    const sent = blank(null);
    for (const [name, value] of entries(headers || {})) sent[String(name).toLowerCase()] = String(value);
    sent["@KEY_HEADER@"] = key;
    sent["@LENGTH_HEADER@"] = String(bytes.byteLength);
    const init = blank(null);
    init.method = "POST";
    init.body = bytes;
    init.headers = sent;
    init.cache = "no-store";
    const response = await rawFetch("@RAW_PATH@" + encode(cmd), init);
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
  return "window.__BALCORA__ && window.__BALCORA__.__emit(" + answer_json(Json(std::string(event))) + ", " +
         answer_json(payload) + ");";
}

namespace {

// An id the shell can answer by: an integer, or a short text (the bridge's "<document>.<n>").
Json answer_id(const Json& message) {
  const auto id = message.find("id");
  if (id == message.end()) return nullptr;
  if (id->is_number_integer()) return *id;
  if (id->is_string() && !id->get_ref<const std::string&>().empty() && id->get_ref<const std::string&>().size() <= 64) {
    return *id;
  }
  return nullptr;
}

}  // namespace

std::variant<BridgeMessage, BridgeRefusal> decode_bridge_message(std::string_view json_text) {
  Json message = Json::parse(json_text, nullptr, false);
  if (!message.is_object()) return BridgeRefusal{nullptr, "the bridge message is not an object"};
  Json id = answer_id(message);
  const auto refuse = [&id](std::string text) { return BridgeRefusal{std::move(id), std::move(text)}; };
  const auto key = message.find("key");
  const auto cmd = message.find("cmd");
  if (key == message.end() || !key->is_string()) return refuse("the bridge message has no key");
  if (cmd == message.end() || !cmd->is_string()) return refuse("the bridge message has no command");
  Json args = message.contains("args") ? message["args"] : Json::object();
  if (args.is_null()) args = Json::object();
  if (!args.is_object()) return refuse("the arguments of a command must be an object");
  return BridgeMessage{key->get<std::string>(), std::move(id), CommandCall{cmd->get<std::string>(), std::move(args)}};
}

std::string bridge_answer_message(const Json& id, const CommandResult& result) {
  Json reply = Json::object();
  reply["id"] = id;
  if (const auto* value = std::get_if<0>(&result)) {
    reply["ok"] = true;
    reply["text"] = answer_json(*value);
  } else {
    reply["ok"] = false;
    reply["text"] = std::get<1>(result).text;
  }
  Json message = Json::object();
  message[std::string(bridge_answer_field)] = std::move(reply);
  return answer_json(message);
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
