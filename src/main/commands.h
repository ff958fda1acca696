#pragma once
// The program's one handler of native commands.

#include "framework/command.h"
#include "main/command_services.h"

#include <optional>
#include <string_view>

namespace balcora::commands {

using framework::CommandResult;
using framework::Json;

// Runs the native command `name` with its JSON object of arguments and answers it; nothing when
// `name` is not one of the nine native commands (the bridge then answers "Command … not found").
std::optional<CommandResult> dispatch_command(const CommandServices& services, std::string_view name, const Json& args);

}  // namespace balcora::commands
