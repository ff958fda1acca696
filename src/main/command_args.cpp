/*
 * Turns members of a call's JSON arguments into C++ values, or into a refusal text that names the
 * key, the command and the problem. A decoder looks the key up, settles the missing and null
 * cases, and checks the JSON type before it reads the value. Nothing is kept between calls, and a
 * refusal is returned rather than thrown.
 */
#include "main/command_args.h"

namespace balcora::commands {
namespace {

// How the JSON reader names what it found, in the words of its error messages.
std::string describe(const Json& value) {
  // Scalars are shown with their value, arrays and objects by kind alone. dump() already quotes a
  // string, so that branch adds no backticks.
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "boolean `" + value.dump() + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer `" + value.dump() + "`";
    case Json::value_t::number_float: return "floating point `" + value.dump() + "`";
    case Json::value_t::string: return "string " + value.dump();
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "value";
  }
}

// Forms only the problem part: secure_get without its key is refused as "invalid args `key` for
// command `secure_get`: command secure_get missing required key key".
std::string missing_text(std::string_view command, std::string_view key) {
  return "command " + std::string(command) + " missing required key " + std::string(key);
}

// T appears in no parameter, so callers must name it. The empty optional is what makes ok() false.
template <typename T>
Decoded<T> refuse(std::string_view key, std::string_view command, std::string_view problem) {
  return {std::nullopt, invalid_args_text(key, command, problem)};
}

}  // namespace

std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view problem) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(problem);
}

Decoded<std::string> text_arg(const Json& args, std::string_view command, std::string_view key) {
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return refuse<std::string>(key, command, missing_text(command, key));
  if (!it->is_string()) return refuse<std::string>(key, command, "invalid type: " + describe(*it) + ", expected a string");
  return {it->get<std::string>(), {}};
}

Decoded<std::optional<std::string>> optional_text_arg(const Json& args, std::string_view command,
                                                      std::string_view key) {
  const auto it = args.find(key);
  // The outer optional says that decoding worked, the inner one that a text was given. A bare
  // std::nullopt here would empty the outer one and turn an omitted argument into a refusal.
  if (it == args.end() || it->is_null()) return {std::optional<std::string>{}, {}};
  if (!it->is_string()) {
    return refuse<std::optional<std::string>>(key, command, "invalid type: " + describe(*it) + ", expected a string");
  }
  return {std::optional<std::string>{it->get<std::string>()}, {}};
}

Decoded<std::vector<std::uint8_t>> bytes_arg(const Json& args, std::string_view command, std::string_view key) {
  using Bytes = std::vector<std::uint8_t>;
  const auto it = args.find(key);
  if (it == args.end() || it->is_null()) return refuse<Bytes>(key, command, missing_text(command, key));
  if (!it->is_array()) return refuse<Bytes>(key, command, "invalid type: " + describe(*it) + ", expected a sequence");
  Bytes bytes;
  bytes.reserve(it->size());
  for (const auto& element : *it) {
    // 255 passes; 256 and -1 fail both tests. is_number_integer() also holds for unsigned values,
    // but one too large for int64_t converts to a negative number and so fails the second test
    // too.
    const bool in_range = (element.is_number_unsigned() && element.get<std::uint64_t>() <= 255) ||
                          (element.is_number_integer() && element.get<std::int64_t>() >= 0 &&
                           element.get<std::int64_t>() <= 255);
    if (!in_range) {
      // 256 is reported as an invalid value, while 1.5, 7.0 or a string is an invalid type. One
      // bad element refuses the whole array.
      const bool integer = element.is_number_integer() || element.is_number_unsigned();
      return refuse<Bytes>(key, command,
                           (integer ? "invalid value: " : "invalid type: ") + describe(element) + ", expected u8");
    }
    bytes.push_back(static_cast<std::uint8_t>(element.get<std::int64_t>()));
  }
  return {std::move(bytes), {}};
}

}  // namespace balcora::commands
