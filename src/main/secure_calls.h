#pragma once
// The secure-storage commands, off the event loop. The credential store may wait on a person (a
// keyring that asks for a password) or on a service that takes the request and never answers;
// the window must go on answering meanwhile. Each call runs on the store's own thread, in the
// order it was made, and is answered within a bound: by its own answer, or by the overdue text,
// after which a call still waiting on the service is withdrawn. Every failure is logged.

#include "framework/app.h"
#include "framework/bounded_worker.h"
#include "framework/command.h"
#include "main/command_services.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace balcora::commands {

// Long enough for a person to answer a keyring's prompt, short enough that a service that never
// answers does not hold a sign-in for long.
inline constexpr std::chrono::seconds secure_call_bound{30};

// The store's wording for a call it did not answer in time.
std::string overdue_text(std::chrono::seconds bound);

bool is_secure_command(std::string_view name);

// The log line of a failed secure command; it names an allowed key, never a value.
std::string secure_failure_line(std::string_view command, const framework::Json& args, std::string_view error);

class SecureCalls {
 public:
  // Runs one decoded call against the store, on the worker's thread.
  using Run = std::function<framework::CommandResult(const CommandServices&, const framework::CommandCall&)>;
  // Withdraws the store's call in progress (from another thread).
  using Withdraw = std::function<void()>;

  // `bound_in_words` is the bound the overdue text names; a test may wait a shorter `bound`.
  SecureCalls(Run run, Withdraw withdraw, std::chrono::steady_clock::duration bound,
              std::chrono::seconds bound_in_words = secure_call_bound);

  // Takes `call` when it is a secure-storage command, answering it later through `responder`;
  // false for every other command.
  bool take(const CommandServices& services, const framework::CommandCall& call, framework::ResponderPtr responder);

  // The program is ending and its log with it: later lines are dropped.
  void close_log();

 private:
  void log_failure(const CommandServices& services, const framework::CommandCall& call, std::string_view error);

  Run run_;
  Withdraw withdraw_;
  std::chrono::seconds bound_in_words_;
  std::mutex log_mutex_;
  bool log_open_ = true;
  framework::BoundedWorker worker_;  // last: its threads end before the members they use
};

// The process's secure calls over its one credential store; like the store, it lives until the
// process ends, so that a call stuck on a prompt never holds up the exit.
SecureCalls& process_secure_calls();

// Closes the process's secure calls' log when the event loop has ended.
framework::Plugin secure_calls_plugin();

}  // namespace balcora::commands
