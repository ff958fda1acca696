/*
 * Turns the system clock's current second into local calendar fields.
 */
#include "framework/plugins/log_clock.h"

#include <ctime>

namespace balcora::log {

LocalTime local_clock() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  if (localtime_r(&now, &parts) == nullptr) return {};
  // A tm_year of 125 and tm_mon of 0 become 2025 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace balcora::log
