#include "framework/bridge_script_win32.h"

#include "framework/bridge_protocol.h"

namespace balcora::framework {
namespace {

void fill(std::string& script, std::string_view marker, std::string_view value) {
  for (auto at = script.find(marker); at != std::string::npos; at = script.find(marker, at + value.size())) {
    script.replace(at, marker.size(), value);
  }
}

}  // namespace

std::string webview2_bridge_script(std::string_view origin, std::string_view key) {
  // The web view runs scripts added at document creation in every frame: only the top frame of
  // our origin takes the calls. Calls are numbered here, so an answer reaches the call that asked.
  std::string script = R"JS((() => {
  const webview = window.chrome && window.chrome.webview;
  if (!webview || window !== window.top || !String(location.href).startsWith(@ORIGIN@ + "/")) return;
  const key = @KEY@;
  const errorText = (error) =>
    (error && typeof error === "object" && "message" in error) ? String(error.message) : String(error);
  const answer = (id, ok, text) =>
    document.dispatchEvent(new CustomEvent("@ANSWER_EVENT@", { detail: { id, ok, text: String(text) } }));
@RAW_CALL@
  const pending = new Map();
  let next = 1;
  webview.addEventListener("message", (event) => {
    const reply = event.data && event.data["@ANSWER_FIELD@"];
    if (!reply || typeof reply.id !== "number" || !pending.has(reply.id)) return;
    const callId = pending.get(reply.id);
    pending.delete(reply.id);
    answer(callId, reply.ok === true, reply.text);
  });
  document.addEventListener("@CALL_EVENT@", (event) => {
    const call = event.detail;
    if (!call || typeof call !== "object" || typeof call.id !== "number") return;
    event.preventDefault();
    if (call.raw) {
      Promise.resolve()
        .then(() => rawCall(String(call.cmd), call.bytes, call.headers))
        .then((text) => answer(call.id, true, text), (error) => answer(call.id, false, errorText(error)));
      return;
    }
    const id = next++;
    pending.set(id, call.id);
    try {
      webview.postMessage({ key, id, cmd: String(call.cmd), args: call.args === undefined ? {} : call.args });
    } catch (error) {
      pending.delete(id);
      answer(call.id, false, errorText(error));
    }
  });
})();
)JS";
  fill(script, "@RAW_CALL@", raw_call_script());
  fill(script, "@ORIGIN@", Json(std::string(origin)).dump());
  fill(script, "@KEY@", Json(std::string(key)).dump());
  fill(script, "@ANSWER_FIELD@", webview2_answer_field);
  fill(script, "@CALL_EVENT@", bridge_call_event);
  fill(script, "@ANSWER_EVENT@", bridge_answer_event);
  return script;
}

std::string webview2_answer_message(long long id, const CommandResult& result) {
  Json reply = Json::object();
  reply["id"] = id;
  if (const auto* value = std::get_if<0>(&result)) {
    reply["ok"] = true;
    reply["text"] = value->dump();
  } else {
    reply["ok"] = false;
    reply["text"] = std::get<1>(result).text;
  }
  Json message = Json::object();
  message[std::string(webview2_answer_field)] = std::move(reply);
  // Error texts may hold any bytes a command put there: replaced, never thrown on.
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace balcora::framework
