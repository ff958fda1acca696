#include "platform/thread.h"
#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <process.h>

#include <cerrno>
#include <cstring>

namespace balcora::platform {
namespace {

// The name a thread started here was given; threads of others have none.
thread_local std::string this_thread_name;

struct ThreadWork {
  std::string name;
  std::function<void()> work;
};

unsigned __stdcall thread_main(void* data) {
  auto* work = static_cast<ThreadWork*>(data);
  this_thread_name = work->name;
  work->work();
  return 0;
}

}  // namespace

std::optional<std::string> run_on_thread(const char* name, std::size_t stack_bytes, std::function<void()> work) {
  ThreadWork data{name, std::move(work)};
  // _beginthreadex sets up the C runtime for the thread; the size is the stack's reservation,
  // not just its first commit, so the work really has all of it.
  const win32::KernelHandle thread(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, static_cast<unsigned>(stack_bytes),
                                                              thread_main, &data, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                                              nullptr)));
  if (!thread) {
    const int c_error = errno;
    const std::string text = win32::system_message(GetLastError());
    return text.empty() ? std::string(std::strerror(c_error)) : text;
  }
  WaitForSingleObject(thread.get(), INFINITE);
  return std::nullopt;
}

std::string current_thread_name() { return this_thread_name.empty() ? "main" : this_thread_name; }

}  // namespace balcora::platform
