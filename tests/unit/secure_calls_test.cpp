// The secure-storage commands off the event loop: answered within their bound while the store
// waits, withdrawn when late, run in the order made, and every failure logged.

#include "main/secure_calls.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using balcora::commands::CommandServices;
using balcora::commands::overdue_text;
using balcora::commands::SecureCalls;
using balcora::commands::secure_failure_line;
using balcora::framework::CommandCall;
using balcora::framework::CommandError;
using balcora::framework::CommandResult;
using balcora::framework::fail;
using balcora::framework::Json;
using balcora::framework::ok;
using namespace std::chrono_literals;

// Far longer than any answer should take: only reached when the behaviour under test is broken.
constexpr auto give_up_after = 20s;

// Keeps every result it is given instead of just the first, so that a test can prove a call was
// answered once. The mutex is needed because respond() may come from another thread while the test
// thread waits or counts.
class Answer final : public balcora::framework::Responder {
 public:
  void respond(CommandResult result) override {
    std::lock_guard lock(mutex_);
    results_.push_back(std::move(result));
    changed_.notify_all();
  }
  // The first answer, waited for.
  std::optional<CommandResult> wait() {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so an answer that came before wait() was called is
    // not missed. Running out of time gives nullopt, which error_text() shows as "<no answer>".
    if (!changed_.wait_for(lock, give_up_after, [this] { return !results_.empty(); })) return std::nullopt;
    return results_.front();
  }
  std::size_t count() {
    std::lock_guard lock(mutex_);
    return results_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<CommandResult> results_;
};

// Folds the three outcomes (no answer, error, success) into one string, so one comparison covers
// them and a mismatch prints what really came.
std::string error_text(const std::optional<CommandResult>& result) {
  if (!result) return "<no answer>";
  const auto* error = std::get_if<CommandError>(&*result);
  return error ? error->text : "<success>";
}

// A store whose calls wait until they are released or withdrawn, the way a keyring waits on its
// prompt; it records the order the calls ran in.
class WaitingStore {
 public:
  CommandResult run(const CommandCall& call) {
    std::unique_lock lock(mutex_);
    // Recorded before any waiting, so ran() lists a call that is still stuck.
    ran_.push_back(call.name + " " + call.args.value("key", std::string()));
    changed_.notify_all();
    // The device_credential key alone makes a call wait; any other key succeeds at once with null.
    if (call.args.value("key", std::string()) != "device_credential") return ok(nullptr);
    // Waiting gives up the mutex, which lets withdraw() and ran() in from other threads. A
    // withdrawal that came first is seen at once, since the flag is checked before sleeping.
    changed_.wait_for(lock, give_up_after, [this] { return withdrawn_ || released_; });
    if (withdrawn_) return fail("cancelled");
    return ok("kept");
  }
  void withdraw() {
    std::lock_guard lock(mutex_);
    // The flag is never cleared, so a later waiting call on the same store would fail at once too.
    withdrawn_ = true;
    ++withdrawals_;
    changed_.notify_all();
  }
  std::vector<std::string> ran() {
    std::lock_guard lock(mutex_);
    return ran_;
  }
  int withdrawals() {
    std::lock_guard lock(mutex_);
    return withdrawals_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> ran_;
  bool withdrawn_ = false;
  bool released_ = false;
  int withdrawals_ = 0;
};

// Lines are added by the log function and read by the test, possibly on different threads, so both
// sides take the mutex.
struct Logged {
  std::mutex mutex;
  std::vector<std::string> lines;
};

// The returned services keep a reference to the given record, which must therefore outlive them
// and any call still logging through them.
CommandServices services_logging_to(Logged& logged) {
  return CommandServices{"store.balcora.vendalume", true,
                         [&logged](balcora::log::Level level, std::string_view target, std::string_view message) {
                           std::lock_guard lock(logged.mutex);
                           logged.lines.push_back(std::string(balcora::log::level_name(level)) + " " +
                                                  std::string(target) + " " + std::string(message));
                         }};
}

// Sends the same value with every command, reads and deletes included, so a test can vary just the
// name and the key.
CommandCall call(std::string name, std::string key) {
  return CommandCall{std::move(name), Json{{"key", key}, {"value", "v"}}};
}

TEST(SecureCalls, AStoreThatWaitsIsAnsweredWithinTheBoundWithdrawnAndLoggedAndTheNextCallStillRuns) {
  WaitingStore store;
  Logged logged;
  // The 1s is the bound that is really waited for; the 30s is just the figure quoted in the error
  // text. Were 30s waited for, wait() would give up first, at 20s. The store is declared before
  // the calls object, so it is destroyed after it and the lambdas' references stay valid.
  SecureCalls calls([&](const CommandServices&, const CommandCall& c) { return store.run(c); },
                    [&] { store.withdraw(); }, 1s, 30s);
  const auto services = services_logging_to(logged);

  auto waiting = std::make_shared<Answer>();
  ASSERT_TRUE(calls.take(services, call("secure_get", "device_credential"), waiting));
  EXPECT_EQ(error_text(waiting->wait()), overdue_text(30s));
  EXPECT_EQ(overdue_text(30s), "The credential store did not answer within 30 seconds");

  // As a sign-in does after its read failed: the write that follows is not held up by it.
  auto behind = std::make_shared<Answer>();
  ASSERT_TRUE(calls.take(services, call("secure_set", "refresh_token"), behind));
  // The first call would hold the store for 20s if nothing withdrew it, so success here shows that
  // the withdrawal ended it.
  EXPECT_EQ(error_text(behind->wait()), "<success>") << "the call made next ran once the late one was withdrawn";
  EXPECT_EQ(store.withdrawals(), 1);
  EXPECT_EQ(store.ran(), (std::vector<std::string>{"secure_get device_credential", "secure_set refresh_token"}));
  // Counting is meaningful at this point: calls run one after another, so once the second is
  // answered the first has already returned its "cancelled".
  EXPECT_EQ(waiting->count(), 1u) << "the withdrawn call's own failure is not a second answer";

  std::lock_guard lock(logged.mutex);
  // One line in all: neither the withdrawn run's "cancelled" nor the successful write adds
  // another.
  EXPECT_EQ(logged.lines, (std::vector<std::string>{
                              "WARN vendalume_desktop::secure_storage secure_get of device_credential failed: " +
                              overdue_text(30s)}));
}

TEST(SecureCalls, ACallWhoseBoundPassesWhileQueuedBehindAStuckOneNeverRuns) {
  WaitingStore store;
  Logged logged;
  // Nothing withdraws the stuck call: the ones behind it must still be answered in time.
  SecureCalls calls([&](const CommandServices&, const CommandCall& c) { return store.run(c); }, [] {}, 300ms, 30s);
  const auto services = services_logging_to(logged);
  auto stuck = std::make_shared<Answer>();
  auto queued = std::make_shared<Answer>();
  // The first call blocks in the store, so the second cannot start before its 300ms have passed.
  calls.take(services, call("secure_get", "device_credential"), stuck);
  calls.take(services, call("secure_delete", "refresh_token"), queued);

  EXPECT_EQ(error_text(queued->wait()), overdue_text(30s));
  EXPECT_EQ(error_text(stuck->wait()), overdue_text(30s));
  // The delete was answered with the overdue text, yet its name is missing from the store's
  // record.
  EXPECT_EQ(store.ran(), (std::vector<std::string>{"secure_get device_credential"}))
      << "a call already answered as failed must not take effect later";
  // Otherwise the stuck run would wait out the rest of its 20s.
  store.withdraw();  // lets the stuck call end before the worker goes
}

TEST(SecureCalls, TakesOnlyTheSecureCommandsAndLogsTheirFailuresWithoutValues) {
  Logged logged;
  // The write fails and the read succeeds with a value, so one test covers both the logged and the
  // unlogged outcome.
  SecureCalls calls([](const CommandServices&, const CommandCall& c) -> CommandResult {
    if (c.name == "secure_set") return fail("Cannot create an item in a locked collection");
    return ok("segredo");
  }, [] {}, 10s);
  const auto services = services_logging_to(logged);

  // False means the command is not one of these and is left to the caller; the responder passed
  // here is not looked at.
  EXPECT_FALSE(calls.take(services, call("settings_get", "printer"), std::make_shared<Answer>()));
  auto read = std::make_shared<Answer>();
  auto write = std::make_shared<Answer>();
  calls.take(services, call("secure_get", "refresh_token"), read);
  calls.take(services, call("secure_set", "refresh_token"), write);
  EXPECT_EQ(error_text(read->wait()), "<success>");
  EXPECT_EQ(error_text(write->wait()), "Cannot create an item in a locked collection");

  std::lock_guard lock(logged.mutex);
  // Two commands ran but one line is expected: the successful read is not logged, so its value
  // "segredo" cannot appear.
  ASSERT_EQ(logged.lines.size(), 1u);
  EXPECT_EQ(logged.lines[0], "WARN vendalume_desktop::secure_storage secure_set of refresh_token failed: "
                             "Cannot create an item in a locked collection");
}

TEST(SecureCalls, TheLogLineNamesOnlyAnAllowedKey) {
  EXPECT_EQ(secure_failure_line("secure_get", Json{{"key", "device_credential"}}, "x"),
            "secure_get of device_credential failed: x");
  // A key that merely begins with an allowed one is replaced as a whole, not cut at the line
  // break, so the log entry stays on one line. A missing key, as in the last case, gets the same
  // wording.
  EXPECT_EQ(secure_failure_line("secure_get", Json{{"key", "refresh_token\nforged line"}}, "x"),
            "secure_get of a refused key failed: x");
  EXPECT_EQ(secure_failure_line("secure_set", Json::object(), "x"), "secure_set of a refused key failed: x");
}

}  // namespace
