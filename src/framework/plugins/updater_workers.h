#pragma once
// The updater's worker threads: started per slow command, asked to stop and joined when the
// program ends, so no worker outlives the application it reports to.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace balcora::framework::updater {

class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() { stop(); }

  // Runs `job` on a new thread; the job should end soon once `stopping` is set.
  void start(std::function<void(const std::atomic<bool>& stopping)> job);
  // Sets `stopping` and waits for every job.
  void stop();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void join_finished();  // with the lock held

  std::mutex mutex_;
  std::vector<Worker> workers_;
  std::atomic<bool> stopping_{false};
};

}  // namespace balcora::framework::updater
