#pragma once
// Which files of the log folder logs_read shows: the current file and the rotated parts, the
// newest one or two of them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace balcora::commands {

// A candidate file: its last-write time (a signed 64-bit count on the system's file clock; only
// the order matters) and its full path.
struct LogFileEntry {
  std::int64_t last_write_time;
  std::filesystem::path path;

  friend bool operator==(const LogFileEntry&, const LogFileEntry&) = default;
};

// "vendalume" + anything + ".log", case-sensitive and valid UTF-8: the current file, the rotated
// parts and any copy named that way, but not the ".bak" files of the rotation.
bool is_log_file_name(std::string_view name);

// One step of the listing, in the order the system returns it: the next entry whose name passes
// is_log_file_name and whose metadata (links followed) can be read and shows a regular file or a
// folder. Entries that fail are skipped;
// nothing at the end of the listing, which a listing error also ends.
std::optional<LogFileEntry> next_log_file(std::filesystem::directory_iterator& listing);

// Newest first; entries of the same time keep their listing order.
void sort_log_files(std::vector<LogFileEntry>& entries);

// The files to show, in the order to show them: of two or more, the newest two with the older
// one first, so the answer reads oldest line first.
std::vector<LogFileEntry> choose_log_files(std::vector<LogFileEntry> entries);

}  // namespace balcora::commands
