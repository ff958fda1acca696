#pragma once
// Calls that may wait on a peer without end (a keyring that puts up a prompt nobody answers, a
// service that takes the request and never replies) run here, one at a time on a thread of their
// own and in the order they were posted, so the event loop never waits on them; and each has a
// bound: a job not finished `bound` after it was posted is declared overdue, once, so that its
// caller can be answered and the wait withdrawn.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace balcora::framework {

class BoundedWorker {
 public:
  using Job = std::function<void()>;
  // Runs on the worker's timer thread. `running` tells whether the job had started; one that had
  // not never starts.
  using Overdue = std::function<void(bool running)>;

  explicit BoundedWorker(std::chrono::steady_clock::duration bound) : bound_(bound) {}
  BoundedWorker(const BoundedWorker&) = delete;
  BoundedWorker& operator=(const BoundedWorker&) = delete;
  // Declares every unfinished job overdue, then waits for the running one to return.
  ~BoundedWorker();

  // Queues `job` behind the earlier ones; the threads start with the first job.
  void post(Job job, Overdue overdue);

 private:
  enum class State { queued, running, finished, overdue };
  struct Entry {
    Job job;
    Overdue overdue;
    std::chrono::steady_clock::time_point deadline;
    State state = State::queued;
    bool started = false;  // guarded by the worker's mutex, like state
  };
  using EntryPtr = std::shared_ptr<Entry>;
  struct Late {
    EntryPtr entry;
    bool running;
  };

  void run_jobs();
  void watch_deadlines();
  // Marks the entries due by `now` (every unfinished one when stopping) overdue and answers them,
  // to be reported outside the lock.
  std::vector<Late> take_overdue(std::chrono::steady_clock::time_point now, bool all);

  const std::chrono::steady_clock::duration bound_;
  std::mutex mutex_;
  std::condition_variable jobs_ready_;
  std::condition_variable deadlines_changed_;
  std::deque<EntryPtr> queue_;
  std::vector<EntryPtr> unfinished_;
  bool stopping_ = false;
  std::thread worker_;
  std::thread timer_;
};

}  // namespace balcora::framework
