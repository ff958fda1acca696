#pragma once
// Hands tasks from the updater's workers to the main loop: the web view and the page's answers
// may be touched only there. Made on the main thread, before any worker starts.

#include <functional>

namespace balcora::framework::updater {

class MainLoopQueue {
 public:
  MainLoopQueue();
  ~MainLoopQueue();
  MainLoopQueue(const MainLoopQueue&) = delete;
  MainLoopQueue& operator=(const MainLoopQueue&) = delete;

  // Runs `task` on the main loop, after every task posted before it; never on the caller's
  // thread, even when the main loop has already ended.
  void post(std::function<void()> task) const;

 private:
  // Windows: the message-only window whose messages carry the tasks. GLib needs none.
  void* receiver_ = nullptr;
};

}  // namespace balcora::framework::updater
