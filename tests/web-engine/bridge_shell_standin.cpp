// The shell's half of the bridge without a web view, for the two-document test
// (bridge-documents.test.mjs): it prints the page scripts a system injects, then answers the
// messages it is handed the way that system's shell does.
//   bridge_shell_standin linux|windows
// First line out: {"key": ..., "scripts": [{"world": "bridge"|"page", "source": ...}, ...]} in
// injection order. Then, for each line in, {"message": <the posted message>, "result": {"ok":
// <value>} | {"error": <text>}}, one line out: what the shell hands back (windows: the message
// posted to the web view; linux: the reply, {"ok": true, "text": <JSON text>} or {"ok": false,
// "text": <error>}), or {"refused": <text>} when the shell takes no call from that message; and
// for {"channel": <id>, "payload": <value>}, {"script": ...}: what the shell runs in the page shown
// to send that message on the channel.

#include "framework/bridge_protocol.h"
#include "framework/bridge_script_win32.h"

#include <iostream>
#include <string>

namespace {

using namespace balcora::framework;

constexpr std::string_view origin = "balcora://app";
constexpr std::string_view key = "0123456789abcdef0123456789abcdef";

Json scripts_of(std::string_view system) {
  Json scripts = Json::array();
  if (system == "linux") {
    scripts.push_back({{"world", "bridge"}, {"source", bridge_world_script(key)}});
    scripts.push_back({{"world", "page"}, {"source", bridge_page_script()}});
  } else {
    scripts.push_back({{"world", "page"}, {"source", webview2_top_document_script(origin, webview2_bridge_script(origin, key))}});
    scripts.push_back({{"world", "page"}, {"source", webview2_top_document_script(origin, bridge_page_script())}});
  }
  return scripts;
}

Json answer(std::string_view system, const Json& line) {
  if (line.contains("channel")) {
    return {{"script", event_script("__channel:" + std::to_string(line.at("channel").get<long long>()), line.at("payload"))}};
  }
  auto decoded = decode_bridge_message(answer_json(line.at("message")));
  if (const auto* refusal = std::get_if<BridgeRefusal>(&decoded)) return {{"refused", refusal->text}};
  const auto& message = std::get<BridgeMessage>(decoded);
  if (message.key != key) return {{"refused", not_allowed_text(message.call.name)}};
  const Json& asked = line.at("result");
  const CommandResult result = asked.contains("ok") ? ok(asked.at("ok")) : fail(asked.at("error").get<std::string>());
  if (system == "linux") {
    if (is_ok(result)) return {{"ok", true}, {"text", answer_json(std::get<Json>(result))}};
    return {{"ok", false}, {"text", answer_text(std::get<CommandError>(result).text)}};
  }
  if (message.id.is_null()) return {{"refused", "the message carries no id to answer by"}};
  return Json::parse(bridge_answer_message(message.id, result));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string system = argc > 1 ? argv[1] : "";
  if (system != "linux" && system != "windows") {
    std::cerr << "usage: bridge_shell_standin linux|windows\n";
    return 2;
  }
  std::cout << answer_json(Json{{"key", key}, {"scripts", scripts_of(system)}}) << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    const Json asked = Json::parse(line, nullptr, false);
    std::cout << (asked.is_object() ? answer_json(answer(system, asked)) : R"({"refused":"not JSON"})") << std::endl;
  }
  return 0;
}
