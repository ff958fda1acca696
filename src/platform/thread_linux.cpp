/*
 * Runs the work on a pthread by passing it the address of a local struct and joining before
 * returning, so the caller blocks until the work is done.
 */
#include "platform/thread.h"

#include <pthread.h>

#include <cstring>

namespace balcora::platform {
namespace {

struct ThreadWork {
  std::string name;
  std::function<void()> work;
};

void* thread_main(void* data) {
  auto* work = static_cast<ThreadWork*>(data);
  // Linux takes at most 15 bytes plus the NUL and refuses a longer name outright, so the name is
  // cut first.
  pthread_setname_np(pthread_self(), work->name.substr(0, 15).c_str());
  work->work();
  return nullptr;
}

struct AttrOwner {
  pthread_attr_t attr;
  AttrOwner() { pthread_attr_init(&attr); }
  ~AttrOwner() { pthread_attr_destroy(&attr); }
};

}  // namespace

std::optional<std::string> run_on_thread(const char* name, std::size_t stack_bytes, std::function<void()> work) {
  AttrOwner attr;
  if (const int error = pthread_attr_setstacksize(&attr.attr, stack_bytes); error != 0) return std::strerror(error);
  ThreadWork data{name, std::move(work)};
  pthread_t thread;
  if (const int error = pthread_create(&thread, &attr.attr, thread_main, &data); error != 0) {
    return std::strerror(error);
  }
  // `data` lives in this stack frame: returning before the join would leave the thread with a
  // dangling pointer.
  pthread_join(thread, nullptr);
  return std::nullopt;
}

std::string current_thread_name() {
  char name[16] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return "<unnamed>";
  return name;
}

}  // namespace balcora::platform
