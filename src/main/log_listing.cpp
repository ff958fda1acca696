#include "main/log_listing.h"

#include "main/utf8_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <system_error>

namespace balcora::commands {
namespace {

// The last-write time of a candidate; nothing for an entry without metadata, and for one that
// cannot hold a log: a FIFO, a socket or a device named like a log file is passed over, so it
// neither hides the real files nor stops the call. A folder is kept and fails the call when read.
std::optional<std::int64_t> modification_time(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;  // follows links
  if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

}  // namespace

bool is_log_file_name(std::string_view name) {
  return is_valid_utf8(name) && name.size() >= 9 && name.starts_with("vendalume") && name.ends_with(".log");
}

std::optional<LogFileEntry> next_log_file(std::filesystem::directory_iterator& listing) {
  const std::filesystem::directory_iterator end;
  while (listing != end) {
    const std::filesystem::path path = listing->path();
    std::error_code error;
    listing.increment(error);  // on error the iterator becomes the end
    if (!is_log_file_name(path.filename().native())) continue;
    const auto time = modification_time(path);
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
