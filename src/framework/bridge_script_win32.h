#pragma once
// The bridge's script for the WebView2 web view, without the web view: it takes the page's calls
// (the events of bridge_page_script) and posts them to the shell through chrome.webview, and hands
// the shell's answers back. Only the top frame of our origin runs it.

#include "framework/command.h"

#include <string>
#include <string_view>

namespace balcora::framework {

// The field of a message from the shell that carries an answer: {"<field>": {id, ok, text}}.
inline constexpr std::string_view webview2_answer_field = "__balcoraAnswer";

// The script, for the pages whose address starts with `origin` + "/", with this process's `key`.
std::string webview2_bridge_script(std::string_view origin, std::string_view key);

// The JSON message that answers the call numbered `id`: a command's JSON value travels as its text,
// which the page parses, so every value round-trips exactly; an error travels as its plain text.
std::string webview2_answer_message(long long id, const CommandResult& result);

}  // namespace balcora::framework
