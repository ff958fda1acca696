#include "framework/bounded_worker.h"

#include <algorithm>
#include <optional>

namespace balcora::framework {

BoundedWorker::~BoundedWorker() {
  std::vector<Late> overdue;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    overdue = take_overdue(std::chrono::steady_clock::now(), true);
  }
  for (const auto& [entry, running] : overdue) entry->overdue(running);
  jobs_ready_.notify_all();
  deadlines_changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (timer_.joinable()) timer_.join();
}

void BoundedWorker::post(Job job, Overdue overdue) {
  {
    std::lock_guard lock(mutex_);
    auto entry = std::make_shared<Entry>();
    entry->job = std::move(job);
    entry->overdue = std::move(overdue);
    entry->deadline = std::chrono::steady_clock::now() + bound_;
    queue_.push_back(entry);
    unfinished_.push_back(entry);
    if (!worker_.joinable()) {
      worker_ = std::thread([this] { run_jobs(); });
      timer_ = std::thread([this] { watch_deadlines(); });
    }
  }
  jobs_ready_.notify_one();
  deadlines_changed_.notify_one();
}

void BoundedWorker::run_jobs() {
  std::unique_lock lock(mutex_);
  for (;;) {
    jobs_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left that may still start
    const EntryPtr entry = queue_.front();
    queue_.pop_front();
    if (entry->state == State::overdue) continue;  // its caller has been answered already
    entry->state = State::running;
    entry->started = true;
    lock.unlock();
    entry->job();
    lock.lock();
    if (entry->state == State::running) entry->state = State::finished;
    std::erase(unfinished_, entry);
    entry->job = nullptr;
    deadlines_changed_.notify_one();
  }
}

void BoundedWorker::watch_deadlines() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Only jobs still owed an answer have a deadline; an overdue one that is still running waits
    // for nothing more.
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const auto& entry : unfinished_) {
      if (entry->state != State::queued && entry->state != State::running) continue;
      if (!next || entry->deadline < *next) next = entry->deadline;
    }
    if (!next) {
      deadlines_changed_.wait(lock);
      continue;
    }
    deadlines_changed_.wait_until(lock, *next);
    if (stopping_) return;
    const auto overdue = take_overdue(std::chrono::steady_clock::now(), false);
    if (overdue.empty()) continue;
    lock.unlock();
    for (const auto& [entry, running] : overdue) entry->overdue(running);
    lock.lock();
  }
}

std::vector<BoundedWorker::Late> BoundedWorker::take_overdue(std::chrono::steady_clock::time_point now, bool all) {
  std::vector<Late> overdue;
  for (auto it = unfinished_.begin(); it != unfinished_.end();) {
    const auto& entry = *it;
    const bool due = all || entry->deadline <= now;
    if (!due || (entry->state != State::queued && entry->state != State::running)) {
      ++it;
      continue;
    }
    entry->state = State::overdue;
    overdue.push_back({entry, entry->started});
    // A queued one never starts; a running one stays listed until its job returns.
    it = entry->started ? it + 1 : unfinished_.erase(it);
  }
  return overdue;
}

}  // namespace balcora::framework
