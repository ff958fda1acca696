#pragma once
// A command call as it crosses the bridge: a name, a JSON object of named arguments, and one
// answer, either a JSON value or a plain error text.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace balcora::framework {

// Ordered: answers keep the key order their command gives them (printers: name, isDefault, port).
using Json = nlohmann::ordered_json;

struct CommandError {
  std::string text;
};

// The answer of a command: a JSON value on success or an error text.
using CommandResult = std::variant<Json, CommandError>;

inline CommandResult ok(Json value) { return CommandResult{std::in_place_index<0>, std::move(value)}; }
inline CommandResult fail(std::string text) { return CommandResult{std::in_place_index<1>, CommandError{std::move(text)}}; }
inline bool is_ok(const CommandResult& r) { return r.index() == 0; }

// Answers one call exactly once, now or later (a slow plug-in command answers from its worker).
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void respond(CommandResult result) = 0;
};
using ResponderPtr = std::shared_ptr<Responder>;

// The input of a call made with invokeRaw: bytes that would be wasteful as JSON (a file's
// content) and the text values the page sent beside them, by lower-case header name.
struct RawBody {
  std::vector<std::uint8_t> bytes;
  std::map<std::string, std::string> headers;

  // The header's value, or null when the page did not send it.
  const std::string* header(std::string_view name) const {
    const auto it = headers.find(std::string(name));
    return it == headers.end() ? nullptr : &it->second;
  }
};

struct CommandCall {
  std::string name;
  Json args;  // always an object
  // Set only for invokeRaw calls; shared so a worker can keep the bytes without copying them.
  std::shared_ptr<const RawBody> raw = nullptr;
};

// The JSON text of an answer. Text that is not UTF-8 (a file name, a system's message) has each
// bad sequence replaced with U+FFFD, so serialising an answer never throws.
std::string answer_json(const Json& value);

// `text` as UTF-8 the web view can take, bad sequences replaced the same way (error texts).
std::string answer_text(std::string_view text);

// Whether `text` is UTF-8 throughout.
bool is_utf8(std::string_view text);

std::string not_found_text(std::string_view command);
std::string not_allowed_text(std::string_view command);

}  // namespace balcora::framework
