#include "main/log_listing.h"

#include "platform/utf8_text.h"
#include "platform/file_io.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace balcora::commands {

bool is_log_file_name(std::string_view name) {
  return platform::is_valid_utf8(name) && name.size() >= 9 && name.starts_with("vendalume") && name.ends_with(".log");
}

std::optional<LogFileEntry> next_log_file(std::filesystem::directory_iterator& listing) {
  const std::filesystem::directory_iterator end;
  while (listing != end) {
    const std::filesystem::path path = listing->path();
    std::error_code error;
    listing.increment(error);  // on error the iterator becomes the end
    const auto name = platform::file_name_text(path);
    if (!name || !is_log_file_name(*name)) continue;
    // A FIFO, a socket or a device named like a log file is passed over, so it neither hides the
    // real files nor stops the call; a folder is kept and fails the call when read.
    const auto time = platform::last_write_time(path);
    if (!time) continue;
    return LogFileEntry{*time, path};
  }
  return std::nullopt;
}

void sort_log_files(std::vector<LogFileEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const LogFileEntry& a, const LogFileEntry& b) {
    return a.last_write_time > b.last_write_time;
  });
}

std::vector<LogFileEntry> choose_log_files(std::vector<LogFileEntry> entries) {
  if (entries.size() < 2) return entries;
  sort_log_files(entries);
  entries.resize(2);
  std::swap(entries[0], entries[1]);
  return entries;
}

}  // namespace balcora::commands
