#include "framework/plugins/log_stdout.h"

#include <cstdio>

namespace balcora::log {

// Windows has no SIGPIPE: a write to a closed pipe simply fails.
void write_to_stdout(std::string_view line) noexcept {
  const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
  const bool flushed = std::fflush(stdout) == 0;
  if (!written || !flushed) std::clearerr(stdout);  // let a later line try again
}

}  // namespace balcora::log
