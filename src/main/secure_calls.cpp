/*
 * Runs the secure storage commands on a worker with a time bound, so that a slow credential store
 * does not hold back the answer. take() claims a call and posts two callbacks, one to run it and
 * one for when it is overdue; a shared flag lets only one of them answer. Failures are logged
 * until close_log() is called at exit.
 */
#include "main/secure_calls.h"

#include "main/commands.h"
#include "main/secure_storage.h"

#include <atomic>
#include <memory>

namespace balcora::commands {
namespace {

constexpr std::string_view secure_storage_log_target = "vendalume_desktop::secure_storage";

}  // namespace

std::string overdue_text(std::chrono::seconds bound) {
  return "The credential store did not answer within " + std::to_string(bound.count()) + " seconds";
}

bool is_secure_command(std::string_view name) {
  // A name listed here must also be in the dispatcher's table, because process_secure_calls
  // dereferences the dispatcher's optional answer without testing it.
  return name == "secure_get" || name == "secure_set" || name == "secure_delete";
}

// Names the key only when it is a string that is_secure_key accepts; otherwise the line reads
// "secure_get of a refused key failed: ...".
std::string secure_failure_line(std::string_view command, const framework::Json& args, std::string_view error) {
  const auto key = args.find("key");
  const bool named = key != args.end() && key->is_string() && is_secure_key(key->get<std::string>());
  return std::string(command) + " of " + (named ? key->get<std::string>() : std::string("a refused key")) +
         " failed: " + std::string(error);
}

SecureCalls::SecureCalls(Run run, Withdraw withdraw, std::chrono::steady_clock::duration bound,
                         std::chrono::seconds bound_in_words)
    : run_(std::move(run)), withdraw_(std::move(withdraw)), bound_in_words_(bound_in_words), worker_(bound) {}

// False leaves the responder untouched for the caller to use. The callbacks copy what they need,
// as they may run after the caller's references are gone, but they hold a plain `this`, so the
// object must outlive posted work.
bool SecureCalls::take(const CommandServices& services, const framework::CommandCall& call,
                       framework::ResponderPtr responder) {
  if (!is_secure_command(call.name)) return false;
  // Whichever comes first, the store's answer or the bound, answers the call; the other is dropped.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  worker_.post(
      [this, services, call, responder, answered] {
        auto result = run_(services, call);
        // exchange() returns the previous value, so the first callback sees false and answers, and
        // the second sees true and stops. Dropping a late result does not undo the command: a
        // secure_set reported as overdue may still have stored its value.
        if (answered->exchange(true)) return;
        if (const auto* error = std::get_if<framework::CommandError>(&result)) log_failure(services, call, error->text);
        responder->respond(std::move(result));
      },
      [this, services, call, responder, answered](bool running) {
        if (answered->exchange(true)) return;
        const std::string text = overdue_text(bound_in_words_);
        // Withdrawal names no particular call, so it is requested only if this one is running. The
        // flag is already set, so whatever the withdrawn call returns is dropped.
        if (running) withdraw_();
        log_failure(services, call, text);
        responder->respond(framework::fail(text));
      });
  return true;
}

void SecureCalls::close_log() {
  // The lock is also held while a line is written, so once this returns no further line is logged.
  // Calls are still answered.
  std::lock_guard lock(log_mutex_);
  log_open_ = false;
}

void SecureCalls::log_failure(const CommandServices& services, const framework::CommandCall& call,
                              std::string_view error) {
  std::lock_guard lock(log_mutex_);
  if (!log_open_ || !services.log) return;
  services.log(log::Level::warn, secure_storage_log_target, secure_failure_line(call.name, call.args, error));
}

SecureCalls& process_secure_calls() {
  // Created on first use and never deleted, so no destructor runs at exit while posted work may
  // still hold its `this`.
  static SecureCalls* const calls = new SecureCalls(
      [](const CommandServices& services, const framework::CommandCall& call) {
        // The dispatcher decodes the arguments as for every command and runs the body against the
        // process's store.
        return *dispatch_command(services, call.name, call.args);
      },
      [] { process_credential_store().withdraw_waiting_call(); }, secure_call_bound);
  return *calls;
}

framework::Plugin secure_calls_plugin() {
  framework::Plugin plugin;
  plugin.name = "secure_storage";
  plugin.on_exit = [](framework::AppHandle&) { process_secure_calls().close_log(); };
  return plugin;
}

}  // namespace balcora::commands
