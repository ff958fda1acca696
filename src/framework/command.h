#pragma once
// A command call as it crosses the bridge: a name, a JSON object of named arguments, and one
// answer, either a JSON value or a plain error text.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <variant>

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

struct CommandCall {
  std::string name;
  Json args;  // always an object
};

std::string not_found_text(std::string_view command);
std::string not_allowed_text(std::string_view command);

}  // namespace balcora::framework
