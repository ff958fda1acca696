/*
 * Turns the steps of a raw call into values: a command name or a refusal, a length hint, a reply.
 * Nothing here touches a web view or keeps state, so callers supply the request, the key and the
 * command's result.
 */
#include "framework/raw_call.h"

#include "framework/bridge_protocol.h"

#include <charconv>

namespace balcora::framework {
namespace {

RawCallReply text_reply(int status, std::string text) {
  return RawCallReply{status, "text/plain; charset=utf-8", std::move(text)};
}

}  // namespace

std::variant<std::string, RawCallReply> admit_raw_call(const RawCallRequest& request, std::string_view key) {
  // Parsed first so the 403 text can name the command; a missing name is reported only once the
  // key has matched.
  const auto command = raw_call_command(request.path);
  if (request.method != "POST") return text_reply(405, "a raw call is a POST request");
  // Only our own pages learn the key, and only from a view that shows our origin.
  if (!request.key || *request.key != key || key.empty() || !request.from_app_page) {
    return text_reply(403, not_allowed_text(command.value_or("raw call")));
  }
  if (!command) return text_reply(400, "the raw call names no command");
  return *command;
}

std::size_t declared_raw_body_length(std::optional<std::string_view> header) {
  if (!header) return 0;
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(header->data(), header->data() + header->size(), length);
  // Parsing stops at the first non-digit, so "12abc" yields 12 but fails the end check and gives
  // 0, as does an overflowing number.
  if (error != std::errc{} || end != header->data() + header->size()) return 0;
  return length;
}

RawCallReply raw_body_too_large_reply() { return text_reply(413, "the request body is larger than 512 MiB"); }

RawCallReply raw_body_unreadable_reply(std::string_view reason) {
  return text_reply(400, "the request body could not be read: " + std::string(reason));
}

RawCallReply raw_call_reply(const CommandResult& result) {
  if (const auto* value = std::get_if<0>(&result)) return RawCallReply{200, "application/json", answer_json(*value)};
  return text_reply(400, answer_text(std::get<1>(result).text));
}

}  // namespace balcora::framework
