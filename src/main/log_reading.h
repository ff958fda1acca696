#pragma once
// logs_read on a given log folder; the native command passes the platform's folder, the tests a
// temporary one.

#include "framework/command.h"
#include "main/app_folder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace balcora::commands {

// The most of one file that logs_read shows: its last bytes.
inline constexpr std::size_t log_section_bytes = 5'000'000;

// Appends one file's section: "===== <name> =====\n", the last log_section_bytes of `bytes`
// decoded as UTF-8 (bad sequences, such as a character cut at the start, become U+FFFD), and a
// line feed when the answer does not end with one.
void append_log_section(std::string& answer, std::string_view file_name, std::string_view bytes);

// The newest one or two log files, each behind its header; the empty text when there is none.
framework::CommandResult read_logs(const AppFolder& folder);

}  // namespace balcora::commands
