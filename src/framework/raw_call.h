#pragma once
// One raw call (invokeRaw) as any web view hands it to the shell, without the web view: whether
// it is let through to its command, the limit of its body, and the HTTP answer it gets. The GTK
// scheme handler and the WebView2 resource handler both answer through these.

#include "framework/command.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace balcora::framework {

// A body beyond this is refused rather than exhausting memory; exports are tens of MB.
inline constexpr std::size_t max_raw_body_bytes = std::size_t{512} * 1024 * 1024;

// What the web view tells of the request before its body is read.
struct RawCallRequest {
  std::string_view method;
  std::string_view path;                 // "/__ipc__/<command, URL-encoded>"
  std::optional<std::string_view> key;   // the bridge's key header, when sent
  bool from_app_page = false;            // the view shows a page of our own origin
};

// The HTTP answer of a raw call: its status, content type and body.
struct RawCallReply {
  int status = 200;
  std::string content_type;
  std::string body;
};

// The command the call names, or the answer that refuses it: 405 for anything but a POST, 403
// (the capability's text) without this process's key or from a view that shows another origin,
// 400 when the path names no command.
std::variant<std::string, RawCallReply> admit_raw_call(const RawCallRequest& request, std::string_view key);

// The body's length that the bridge declares beside the bytes (not every web view passes a
// Content-Length on): 0 when absent or malformed. Only a hint for the buffer: the body decides.
std::size_t declared_raw_body_length(std::optional<std::string_view> header);

// The answer to a body larger than max_raw_body_bytes (413), and to one that cannot be read (400).
RawCallReply raw_body_too_large_reply();
RawCallReply raw_body_unreadable_reply(std::string_view reason);

// The command's answer: 200 with its JSON value, or 400 with its plain error text.
RawCallReply raw_call_reply(const CommandResult& result);

}  // namespace balcora::framework
