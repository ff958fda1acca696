#pragma once
// The page loader's line to the real-page harness: one loopback TCP connection carrying JSON
// messages, one per line. The socket is read and written on threads of its own; what arrives is
// handed to the thread that connected (the shell's window thread) through its message loop, so
// the web view's objects are only touched there and the window never waits on the harness.

#include <nlohmann/json.hpp>

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace real_page {

using Json = nlohmann::json;

class HarnessLink {
 public:
  // Connects to 127.0.0.1:`port` within `limit_ms`; null with the reason in `error` otherwise.
  // `on_message` runs on the calling thread, from its message loop, for each message; a closed
  // line arrives as {"ev":"link-closed"}.
  static std::unique_ptr<HarnessLink> connect(unsigned short port, DWORD limit_ms,
                                              std::function<void(const Json&)> on_message, std::string& error);
  ~HarnessLink();
  HarnessLink(const HarnessLink&) = delete;
  HarnessLink& operator=(const HarnessLink&) = delete;

  // Queues one message; from any thread. Never waits on the harness.
  void send(const Json& message);

  // Runs `task` on the connecting thread from its message loop, after what is already queued
  // there: the web view's completion handlers are called later, never inside the call.
  void run_soon(std::function<void()> task);

  // Runs `task` on the connecting thread after about `delay_ms`, from its message loop (a modal
  // dialog's own loop included, so the loader can act on a dialog the shell waits in).
  void run_later(UINT delay_ms, std::function<void()> task);

 private:
  HarnessLink() = default;
  void read_all();
  void write_all();
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  UINT_PTR socket_ = ~static_cast<UINT_PTR>(0);
  HWND window_ = nullptr;
  std::function<void(const Json&)> on_message_;
  std::map<UINT_PTR, std::function<void()>> timers_;  // the connecting thread's only
  UINT_PTR next_timer_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_writer_;
  std::deque<std::string> outgoing_;
  bool stopping_ = false;
  std::thread reader_;
  std::thread writer_;
};

}  // namespace real_page
