// A step that another program's open handle refuses is tried again within its bound; any other
// failure, and success, end it at once.

#include "platform/sharing_retry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using balcora::platform::retry_while_held;
using balcora::platform::RetryBound;

constexpr std::uint32_t held_code = 32;   // the file is held by someone else
constexpr std::uint32_t other_code = 3;  // the folder is gone

TEST(SharingRetry, OnlyAHeldFileIsTriedAgainAndOnlyWithinTheBound) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> answers;  // what each try answers, the last one repeating
    std::uint32_t expected;
    int tries;
  };
  const Case cases[] = {
      {"succeeds at once", {0}, 0, 1},
      {"held twice, then let go", {held_code, held_code, 0}, 0, 3},
      {"another failure is not tried again", {other_code, 0}, other_code, 1},
      {"held, then another failure", {held_code, other_code, 0}, other_code, 2},
      {"held for good: given up after the bound", {held_code}, held_code, 5},
  };
  for (const auto& c : cases) {
    int tries = 0;
    std::chrono::milliseconds paused{0};
    const auto code = retry_while_held(
        [&] { return c.answers.at(std::min<std::size_t>(static_cast<std::size_t>(tries++), c.answers.size() - 1)); },
        [](std::uint32_t code) { return code == held_code; },
        [&](std::chrono::milliseconds pause) { paused += pause; }, RetryBound{5, std::chrono::milliseconds(10)});
    EXPECT_EQ(code, c.expected) << c.what;
    EXPECT_EQ(tries, c.tries) << c.what;
    // One pause between two tries, none after the last.
    EXPECT_EQ(paused, std::chrono::milliseconds(10 * (c.tries - 1))) << c.what;
  }
}

}  // namespace
