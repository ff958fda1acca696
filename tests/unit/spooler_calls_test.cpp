// How the Windows spooler's answers are read: the listing's size query and a job's bytes
// written against a spooler that takes them in parts, stops taking them or fails.

#include "platform/spooler_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace {

using balcora::platform::FirstEnumeration;
using balcora::platform::read_first_enumeration;
using balcora::platform::write_until_taken;
using balcora::platform::WriteOnce;

TEST(SpoolerCalls, AStoppedSpoolerIsAnErrorNotAnEmptyList) {
  struct Case {
    const char* what;
    bool succeeded;
    bool buffer_too_small;
    std::uint32_t needed;
    FirstEnumeration expected;
  };
  const Case cases[] = {
      {"printers to list", false, true, 840, FirstEnumeration::fetch},
      {"no printers at all", true, false, 0, FirstEnumeration::no_printers},
      {"the spooler is not running", false, false, 0, FirstEnumeration::failed},
      {"another failure that still names a size", false, false, 840, FirstEnumeration::failed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_first_enumeration(c.succeeded, c.buffer_too_small, c.needed), c.expected) << c.what;
  }
}

// A spooler that takes at most the next of `portions` on each call (the last one repeats), and
// fails on call `fail_on` (1-based, 0 never) after taking its portion.
struct PartialSpooler {
  std::vector<std::size_t> portions;
  int fail_on = 0;
  std::vector<std::uint8_t> received;
  int calls = 0;

  WriteOnce operator()(std::span<const std::uint8_t> rest) {
    const std::size_t portion = portions.at(std::min<std::size_t>(static_cast<std::size_t>(calls), portions.size() - 1));
    ++calls;
    const std::size_t taken = std::min(portion, rest.size());
    received.insert(received.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(taken));
    return WriteOnce{calls != fail_on, taken};
  }
};

TEST(SpoolerCalls, BytesAreWrittenUntilAllAreTakenOrACallFails) {
  std::vector<std::uint8_t> job(1000);
  for (std::size_t i = 0; i < job.size(); ++i) job[i] = static_cast<std::uint8_t>(i * 7);

  struct Case {
    const char* what;
    std::vector<std::size_t> portions;
    int fail_on;
    std::size_t written;
    bool failed;
    int calls;
  };
  const Case cases[] = {
      {"all in one call", {1000}, 0, 1000, false, 1},
      {"in parts, the rest sent after each short write", {300, 512}, 0, 1000, false, 3},
      {"a call fails after the first part", {300}, 2, 600, true, 2},
      {"the spooler stops taking anything", {400, 0}, 0, 400, false, 2},
  };
  for (const auto& c : cases) {
    PartialSpooler spooler{c.portions, c.fail_on, {}, 0};
    const auto outcome = write_until_taken(job, std::ref(spooler));
    EXPECT_EQ(outcome.written, c.written) << c.what;
    EXPECT_EQ(outcome.failed, c.failed) << c.what;
    EXPECT_EQ(spooler.calls, c.calls) << c.what;
    // What the spooler received is the job's beginning, in order, each byte once.
    EXPECT_EQ(spooler.received, std::vector<std::uint8_t>(job.begin(), job.begin() + static_cast<std::ptrdiff_t>(c.written)))
        << c.what;
  }
}

}  // namespace
