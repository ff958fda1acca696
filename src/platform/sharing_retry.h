#pragma once
// A step that another program's open handle can refuse for a moment (a backup or sync program
// reading the file being replaced) is tried again, a bounded number of times with a pause
// between, and then given up with the last error. Pure: the step, the test of the error and the
// pause are given, so the rule is tested on every system.

#include <chrono>
#include <cstdint>

namespace balcora::platform {

struct RetryBound {
  int attempts;                      // the first try included
  std::chrono::milliseconds pause;  // between two tries
};

// A rename waits at most about one second: settings are written on the window's thread.
inline constexpr RetryBound sharing_retry_bound{20, std::chrono::milliseconds(50)};

// `attempt()` answers 0 on success, else the error code; `held(code)` says whether the code means
// that someone else holds the file; `pause(duration)` waits. Answers the last attempt's code.
template <typename Attempt, typename Held, typename Pause>
std::uint32_t retry_while_held(Attempt attempt, Held held, Pause pause, RetryBound bound = sharing_retry_bound) {
  std::uint32_t code = attempt();
  for (int tried = 1; code != 0 && held(code) && tried < bound.attempts; ++tried) {
    pause(bound.pause);
    code = attempt();
  }
  return code;
}

}  // namespace balcora::platform
