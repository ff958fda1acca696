#pragma once
// Text of the log: one line per record, and the names of the log files.
// Pure functions, so the exact bytes that support tools rely on are tested alone.

#include <string>
#include <string_view>

namespace balcora::log {

// Ordered from most to least severe: a filter keeps every level <= its maximum.
enum class Level { error, warn, info, debug, trace };

// A wall-clock reading already converted to the machine's time zone.
struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// "ERROR", "WARN", "INFO", "DEBUG", "TRACE".
std::string_view level_name(Level level);

// "[YYYY-MM-DD][HH:MM:SS][LEVEL][target] message\n", every field zero-padded.
std::string format_line(const LocalTime& time, Level level, std::string_view target,
                        std::string_view message);

// The file that receives new lines: "<base>.log".
std::string current_file_name(std::string_view base);

// A rotated part: "<base>_YYYY-MM-DD_HH-MM-SS.log". The fixed width makes the
// names sort chronologically as plain text.
std::string rotated_file_name(std::string_view base, const LocalTime& time);

}  // namespace balcora::log
