#include "framework/plugins/updater_workers.h"

namespace balcora::framework::updater {

void Workers::start(std::function<void(const std::atomic<bool>& stopping)> job) {
  std::lock_guard lock(mutex_);
  join_finished();
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([this, done, job = std::move(job)] {
    job(stopping_);
    done->store(true);
  });
  workers_.push_back({std::move(thread), std::move(done)});
}

void Workers::stop() {
  std::vector<Worker> running;
  {
    std::lock_guard lock(mutex_);
    stopping_.store(true);
    running.swap(workers_);
  }
  for (auto& worker : running) {
    if (worker.thread.joinable()) worker.thread.join();
  }
}

void Workers::join_finished() {
  // A finished thread keeps its stack until joined; a shell that checks for updates for weeks
  // would pile them up.
  std::erase_if(workers_, [](Worker& worker) {
    if (!worker.done->load()) return false;
    worker.thread.join();
    return true;
  });
}

}  // namespace balcora::framework::updater
