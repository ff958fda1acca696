#include "framework/plugins/log.h"

#include <system_error>
#include <utility>

#include "framework/plugins/log_stdout.h"

namespace balcora::log {

Logger::Logger(Settings settings, Clock clock)
    : settings_(std::move(settings)), clock_(clock ? std::move(clock) : Clock(local_clock)) {}

std::filesystem::path Logger::current_file_path() const {
  return settings_.folder / current_file_name(settings_.base_name);
}

void Logger::write(Level level, std::string_view target, std::string_view message) noexcept {
  if (!enabled(level)) return;
  try {
    // The time is read under the lock so that the file's lines stay in time order.
    const std::lock_guard lock(mutex_);
    const LocalTime now = clock_();
    const std::string line = format_line(now, level, target, message);
    write_to_file(line, now);
    if (settings_.to_stdout) write_to_stdout(line);
  } catch (...) {
    // Out of memory or a throwing injected clock: the line is lost, the caller is not.
  }
}

void Logger::write_to_file(const std::string& line, const LocalTime& now) {
  if (!file_.is_open()) open_file();
  if (!file_.is_open()) return;

  // An empty file takes any line, so an oversized line is written rather than lost.
  if (file_.size() > 0 && file_.size() + line.size() > settings_.max_file_bytes) {
    file_.close();
    // On failure the old file is reopened below and keeps growing; the next line
    // tries the rotation again.
    (void)rotate_log_files(settings_.folder, settings_.base_name, settings_.keep, now);
    open_file();
    if (!file_.is_open()) return;
  }
  (void)file_.write(line);
}

void Logger::open_file() {
  std::error_code ignored;
  std::filesystem::create_directories(settings_.folder, ignored);
  AppendFile::Opened opened = AppendFile::open(current_file_path());
  if (!opened.error) file_ = std::move(opened.file);
}

}  // namespace balcora::log
