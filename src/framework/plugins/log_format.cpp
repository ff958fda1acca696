/*
 * Builds log lines and log file names purely from the arguments, keeping no state between calls.
 * The date and time go through snprintf into a stack buffer and are appended by the length it
 * returns. Level, target and message are appended unchanged.
 */
#include "framework/plugins/log_format.h"

#include <cstdio>

namespace balcora::log {

namespace {

// Large enough for any int fields, so snprintf never truncates.
constexpr std::size_t stamp_capacity = 96;

}  // namespace

std::string_view level_name(Level level) {
  switch (level) {
    case Level::error: return "ERROR";
    case Level::warn: return "WARN";
    case Level::info: return "INFO";
    case Level::debug: return "DEBUG";
    case Level::trace: return "TRACE";
  }
  // Reached only by a value cast from outside the enum.
  return "INFO";
}

std::string format_line(const LocalTime& time, Level level, std::string_view target,
                        std::string_view message) {
  char stamp[stamp_capacity];
  const int stamp_length =
      std::snprintf(stamp, sizeof stamp, "[%04d-%02d-%02d][%02d:%02d:%02d][", time.year, time.month,
                    time.day, time.hour, time.minute, time.second);
  const std::string_view level_text = level_name(level);

  std::string line;
  // The 5 covers "][", "] " and the newline. A 23-character stamp, "INFO", target "app" and
  // message "ok" reserve 23 + 4 + 3 + 2 + 5 = 37, the exact length.
  line.reserve(static_cast<std::size_t>(stamp_length) + level_text.size() + target.size() +
               message.size() + 5);
  line.append(stamp, static_cast<std::size_t>(stamp_length));
  line.append(level_text);
  line.append("][");
  line.append(target);
  line.append("] ");
  line.append(message);
  line.push_back('\n');
  return line;
}

std::string current_file_name(std::string_view base) {
  std::string name(base);
  name.append(".log");
  return name;
}

// Hyphens separate the time here because Windows file names cannot hold colons.
std::string rotated_file_name(std::string_view base, const LocalTime& time) {
  char stamp[stamp_capacity];
  const int stamp_length =
      std::snprintf(stamp, sizeof stamp, "_%04d-%02d-%02d_%02d-%02d-%02d.log", time.year, time.month,
                    time.day, time.hour, time.minute, time.second);
  std::string name(base);
  name.append(stamp, static_cast<std::size_t>(stamp_length));
  return name;
}

}  // namespace balcora::log
