#pragma once
// How the Windows spooler's answers are read, without the spooler: the size query that starts a
// listing, and a job's bytes written until the spooler has taken them all. Pure, so both rules are
// tested on every system.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace balcora::platform {

// What the first, empty-buffered enumeration tells. It fails with "buffer too small" whenever
// there is something to list; it succeeds with nothing needed when there are no printers; any
// other failure (a stopped spooler) is the listing's own error, not an empty list.
enum class FirstEnumeration { no_printers, fetch, failed };

constexpr FirstEnumeration read_first_enumeration(bool succeeded, bool buffer_too_small, std::uint32_t needed) {
  if (!succeeded && !buffer_too_small) return FirstEnumeration::failed;
  return needed == 0 ? FirstEnumeration::no_printers : FirstEnumeration::fetch;
}

struct WriteOnce {
  bool succeeded = false;
  std::size_t taken = 0;  // how many bytes this call took
};

struct WriteAll {
  std::size_t written = 0;
  bool failed = false;  // a call failed: its error is the thread's last error
};

// Calls `write_once(rest)` until every byte is taken or a call fails. A call that succeeds but
// takes nothing ends the job short (a spooler that keeps taking nothing would never finish).
template <typename Write>
WriteAll write_until_taken(std::span<const std::uint8_t> bytes, Write write_once) {
  WriteAll outcome;
  while (outcome.written < bytes.size()) {
    const WriteOnce once = write_once(bytes.subspan(outcome.written));
    outcome.written += std::min(once.taken, bytes.size() - outcome.written);
    if (!once.succeeded) {
      outcome.failed = true;
      return outcome;
    }
    if (once.taken == 0) return outcome;
  }
  return outcome;
}

}  // namespace balcora::platform
