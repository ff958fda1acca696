#pragma once
// Rotation of the log folder: which old parts go, and the rename of the current file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "framework/plugins/log_format.h"

namespace balcora::log {

// Of the names in the folder, the rotated parts ("<base>_" + any text + ".log",
// case-sensitive) that must go so that keep - 1 remain, leaving room for the part
// about to be made. Oldest first; ordered by the text between "_" and ".log".
std::vector<std::string> rotated_files_to_delete(std::string_view base,
                                                 const std::vector<std::string>& names_in_folder,
                                                 std::size_t keep);

// With the current file closed: deletes the oldest parts, then renames
// "<base>.log" to the rotated name of `now`. When that name is taken (a second
// rotation within one second) the file holding it is first moved to name + ".bak",
// replacing an older one. Goes on past failures and answers the first one.
std::error_code rotate_log_files(const std::filesystem::path& folder, std::string_view base,
                                 std::size_t keep, const LocalTime& now);

}  // namespace balcora::log
