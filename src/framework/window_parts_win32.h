#pragma once
// What the window's three files share (window_win32.cpp, scheme_win32.cpp, bridge_win32.cpp):
// the queue of tasks for the window's thread and the texts the web view hands out.

#include "framework/webview_win32.h"

#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace balcora::framework {

// Posted to the window when a task waits for its thread.
inline constexpr UINT run_tasks_message = WM_APP + 1;

struct WindowTasks {
  std::mutex mutex;
  HWND window = nullptr;  // null once the window is gone: later tasks are dropped
  std::vector<std::function<void(ICoreWebView2*)>> pending;
  // Counts the documents the web view has begun to show. Read and written on the window's thread
  // only (the web view's events and the tasks): an answer for a document that is gone is dropped.
  std::uint64_t document = 0;

  void post(std::function<void(ICoreWebView2*)> task) {
    std::lock_guard lock(mutex);
    if (window == nullptr) return;
    const bool wake = pending.empty();
    pending.push_back(std::move(task));
    if (wake) PostMessageW(window, run_tasks_message, 0, 0);
  }
};

// A text the web view allocated for its caller, freed when it goes.
using WebViewText = platform::win32::CoTaskMemory<wchar_t>;

inline std::string web_view_text(const WebViewText& text) {
  return text ? platform::win32::narrow_lossy(text.get()) : std::string();
}

}  // namespace balcora::framework
