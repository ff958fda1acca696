#pragma once
// The printer commands' decisions, apart from the spooler they talk to: which checks come first,
// the texts the user and the log get, and the shape of the answers.

#include "framework/command.h"
#include "main/command_services.h"
#include "platform/spooler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace balcora::printer {

// The log target of every printer line.
inline constexpr std::string_view log_target = "vendalume_desktop::printer";
// The title of a job sent without a name of its own: the product's display name.
inline constexpr std::string_view default_job_name = "Balcora";

// The printers as the interface gets them: an array of {name, isDefault, port} objects with
// their keys in that order, or the spooler's error text alone. Nothing is logged.
framework::CommandResult list_printers(platform::Spooler& spooler);

// Sends `bytes` to `printer` as one raw job and answers the spooler's job id, or the error text.
// Empty bytes are refused before the spooler is asked, without a log line; every other outcome
// writes one line: info on success, warn on failure.
framework::CommandResult print_raw(platform::Spooler& spooler, const commands::CommandServices& services,
                                   const std::string& printer, const std::vector<std::uint8_t>& bytes,
                                   const std::optional<std::string>& job_name);

}  // namespace balcora::printer
