#pragma once
// Reading command answers in tests, and services that record the log lines a command writes.

#include "framework/command.h"
#include "main/command_services.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace balcora::testing_support {

using framework::CommandError;
using framework::CommandResult;
using framework::Json;

// The error text, or a marker naming the value when the command succeeded.
inline std::string error_of(const CommandResult& result) {
  const auto* error = std::get_if<CommandError>(&result);
  return error ? error->text : "<no error: " + std::get<Json>(result).dump() + ">";
}

// The answer, or a marker naming the error when the command failed.
inline Json value_of(const CommandResult& result) {
  const auto* value = std::get_if<Json>(&result);
  return value ? *value : Json("<error: " + std::get<CommandError>(result).text + ">");
}

// The answer as the bridge sends it.
inline std::string answer_of(const CommandResult& result) { return value_of(result).dump(); }

struct LogLine {
  log::Level level;
  std::string target;
  std::string message;
  bool operator==(const LogLine&) const = default;
};

struct RecordedLog {
  std::vector<LogLine> lines;
  commands::CommandServices services(std::string identifier = "store.balcora.vendalume") {
    return commands::CommandServices{std::move(identifier), true,
                                     [this](log::Level level, std::string_view target, std::string_view message) {
                                       lines.push_back(LogLine{level, std::string(target), std::string(message)});
                                     }};
  }
};

}  // namespace balcora::testing_support
