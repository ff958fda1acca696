#pragma once
// One background thread that runs jobs in the order they were posted: the framework's
// asynchronous side for slow plug-in work (file writing), so the main loop never waits on disk.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace balcora::framework {

class SerialWorker {
 public:
  using Job = std::function<void()>;

  SerialWorker() = default;
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;
  // Finishes the jobs already posted, then ends the thread.
  ~SerialWorker();

  // Queues `job` behind the earlier ones; the thread starts with the first job. False once the
  // worker has stopped (the job is dropped).
  bool post(Job job);

  // Finishes the jobs already posted and ends the thread; later posts are refused.
  void stop();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace balcora::framework
