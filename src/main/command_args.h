#pragma once
// Decoding a native command's named arguments from the call's JSON object. The first argument
// that is missing, null where a value is required, or of the wrong type refuses the whole call
// with "invalid args `<key>` for command `<command>`: <problem>", before the command runs.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace balcora::commands {

using Json = nlohmann::ordered_json;

template <typename T>
struct Decoded {
  std::optional<T> value;
  std::string error;  // the refusal text when value is empty
  bool ok() const { return value.has_value(); }
};

std::string invalid_args_text(std::string_view key, std::string_view command, std::string_view problem);

// A required JSON string.
Decoded<std::string> text_arg(const Json& args, std::string_view command, std::string_view key);
// A JSON string, null or the key left out (the last two mean "not given").
Decoded<std::optional<std::string>> optional_text_arg(const Json& args, std::string_view command, std::string_view key);
// A JSON array of integers from 0 to 255, one per byte.
Decoded<std::vector<std::uint8_t>> bytes_arg(const Json& args, std::string_view command, std::string_view key);

}  // namespace balcora::commands
