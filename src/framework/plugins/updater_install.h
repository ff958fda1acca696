#pragma once
// Putting a new executable in place of the installed one: whole or not at all.

#include "framework/plugins/updater_result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace balcora::framework::updater {

// The running program's own file (/proc/self/exe), the default install location.
Result<std::filesystem::path> running_executable();

// Writes `contents` to a temporary file beside `target`, makes it executable, flushes it to
// disk and renames it over `target`, so the target is at every moment either the old program
// or the new one. The running process keeps its old file open; the next start runs the new one.
// Answers the error text, or nothing on success; on failure the temporary file is gone.
std::optional<std::string> replace_executable(const std::filesystem::path& target, std::string_view contents);

}  // namespace balcora::framework::updater
