#pragma once
// Where the logger takes the time of a line from; tests inject their own.

#include <functional>

#include "framework/plugins/log_format.h"

namespace balcora::log {

using Clock = std::function<LocalTime()>;

// The machine's local time now (localtime_r); all zero if the conversion fails.
LocalTime local_clock();

}  // namespace balcora::log
