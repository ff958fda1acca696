#pragma once
// Running one piece of work on a dedicated thread with a given stack size, waiting for it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace balcora::platform {

// Runs `work` on a new thread named `name` with a stack of `stack_bytes` and joins it at once.
// Answers the system's error text when the thread cannot be started.
std::optional<std::string> run_on_thread(const char* name, std::size_t stack_bytes, std::function<void()> work);

// The current thread's name, for fatal messages.
std::string current_thread_name();

}  // namespace balcora::platform
