/*
 * Runs posted jobs one at a time on a single thread: post queues under the mutex and starts the
 * thread on first use, run takes from the front, and stop lets the queue drain before joining.
 */
#include "framework/serial_worker.h"

namespace balcora::framework {

SerialWorker::~SerialWorker() { stop(); }

bool SerialWorker::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
  return true;
}

void SerialWorker::stop() {
  std::thread finishing;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Moved out so that the join happens without the lock, which run needs to take the remaining
    // jobs.
    finishing = std::move(thread_);
  }
  wake_.notify_one();
  if (finishing.joinable()) finishing.join();
}

void SerialWorker::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and nothing left to do
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace balcora::framework
