#pragma once
// The shell's log: every line to a size-limited file with a short rotation, and
// to standard output. Lines from any thread go through one Logger.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/plugins/log_clock.h"
#include "framework/plugins/log_file.h"
#include "framework/plugins/log_format.h"
#include "framework/plugins/log_rotation.h"

namespace balcora::log {

struct Settings {
  std::filesystem::path folder;  // created when the file is opened
  std::string base_name = "vendalume";
  std::uintmax_t max_file_bytes = 5'000'000;
  std::size_t keep = 4;  // rotated parts kept beside the current file
  Level max_level = Level::info;
  bool to_stdout = true;
};

class Logger {
 public:
  explicit Logger(Settings settings, Clock clock = local_clock);
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Formats the line once and hands it to the file, then to standard output.
  // A failing target is skipped: this never throws and never ends the process.
  // The file is opened (and its folder made) on the first line, and again on a
  // later line if that failed.
  void write(Level level, std::string_view target, std::string_view message) noexcept;

  void error(std::string_view target, std::string_view message) noexcept {
    write(Level::error, target, message);
  }
  void warn(std::string_view target, std::string_view message) noexcept {
    write(Level::warn, target, message);
  }
  void info(std::string_view target, std::string_view message) noexcept {
    write(Level::info, target, message);
  }
  void debug(std::string_view target, std::string_view message) noexcept {
    write(Level::debug, target, message);
  }
  void trace(std::string_view target, std::string_view message) noexcept {
    write(Level::trace, target, message);
  }

  bool enabled(Level level) const { return level <= settings_.max_level; }

  // <folder>/<base>.log
  std::filesystem::path current_file_path() const;

 private:
  void write_to_file(const std::string& line, const LocalTime& now);
  void open_file();

  const Settings settings_;
  const Clock clock_;
  std::mutex mutex_;  // guards file_ and keeps file and stdout in the same order
  AppendFile file_;
};

}  // namespace balcora::log
