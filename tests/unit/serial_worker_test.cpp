// The plug-ins' background thread: jobs run in the order posted, off the caller's thread, and
// stopping finishes what was already asked for.

#include "framework/serial_worker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using balcora::framework::SerialWorker;

TEST(SerialWorker, RunsJobsInOrderOffTheCallersThreadAndFinishesThemOnStop) {
  std::mutex mutex;
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  SerialWorker worker;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(worker.post([&, i] {
      std::lock_guard lock(mutex);
      ran.push_back(i);
      threads.push_back(std::this_thread::get_id());
    }));
  }
  worker.stop();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
  for (const auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_FALSE(worker.post([] {})) << "refused once stopped";
}

TEST(SerialWorker, StopsCleanlyWithoutEverRunning) {
  SerialWorker worker;
  worker.stop();
  worker.stop();
}

}  // namespace
