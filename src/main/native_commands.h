/*
 * Declares the functions that the wrappers in commands.cpp call once decoding has succeeded. They
 * share the services as first parameter and report success and failure alike through
 * CommandResult, which the dispatcher passes on unchanged.
 */
#pragma once
// The bodies of the native commands, called with arguments already decoded.

#include "framework/command.h"
#include "main/command_services.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace balcora::commands {

using framework::CommandResult;

CommandResult logs_read(const CommandServices& services);
CommandResult secure_get(const CommandServices& services, const std::string& key);
CommandResult secure_set(const CommandServices& services, const std::string& key, const std::string& value);
CommandResult secure_delete(const CommandServices& services, const std::string& key);
CommandResult settings_get(const CommandServices& services, const std::string& key);
CommandResult settings_set(const CommandServices& services, const std::string& key, const std::string& value);
CommandResult printers_list(const CommandServices& services);
// `bytes` may be empty, since an empty JSON array decodes successfully. `job_name` is empty when
// the caller left it out or sent null.
CommandResult printer_print_raw(const CommandServices& services, const std::string& name,
                                const std::vector<std::uint8_t>& bytes, const std::optional<std::string>& job_name);
CommandResult updater_configured(const CommandServices& services);

}  // namespace balcora::commands
