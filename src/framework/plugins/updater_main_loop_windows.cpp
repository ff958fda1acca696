// The main loop's tasks on Windows: messages to a message-only window of the main thread. A
// window's messages are dispatched by every message loop of its thread, modal ones too (a
// message box, a window being moved), where messages to the thread alone would be lost.

#include "framework/plugins/updater_main_loop.h"

#include <windows.h>

namespace balcora::framework::updater {
namespace {

constexpr wchar_t receiver_class[] = L"BalcoraUpdaterTasks";
constexpr UINT task_message = WM_APP + 1;

LRESULT CALLBACK receive(HWND window, UINT message, WPARAM, LPARAM task) {
  if (message != task_message) return DefWindowProcW(window, message, 0, task);
  auto* owned = reinterpret_cast<std::function<void()>*>(task);
  (*owned)();
  delete owned;
  return 0;
}

}  // namespace

MainLoopQueue::MainLoopQueue() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = receive;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = receiver_class;
  // A second queue of the process finds the class registered already.
  RegisterClassExW(&window_class);
  receiver_ = CreateWindowExW(0, receiver_class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
}

MainLoopQueue::~MainLoopQueue() {
  if (receiver_ == nullptr) return;
  const auto window = static_cast<HWND>(receiver_);
  // Tasks that the loop never reached are let go without running: nothing waits for them now.
  MSG message;
  while (PeekMessageW(&message, window, task_message, task_message, PM_REMOVE)) {
    delete reinterpret_cast<std::function<void()>*>(message.lParam);
  }
  DestroyWindow(window);
}

void MainLoopQueue::post(std::function<void()> task) const {
  auto* owned = new std::function<void()>(std::move(task));
  if (receiver_ == nullptr ||
      !PostMessageW(static_cast<HWND>(receiver_), task_message, 0, reinterpret_cast<LPARAM>(owned))) {
    delete owned;  // no loop to run it: the answer has nobody to reach
  }
}

}  // namespace balcora::framework::updater
