#include "framework/plugins/log_stdout.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace balcora::log {

namespace {

// Blocks SIGPIPE for the calling thread while alive. A write to a pipe without
// reader then fails with EPIPE and leaves SIGPIPE pending; discard_raised_signal()
// takes that pending signal away before the mask is restored, so it is never
// delivered. The process-wide disposition is left alone: other code owns it.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigemptyset(&pipe_only_);
    sigaddset(&pipe_only_, SIGPIPE);
    blocked_ = pthread_sigmask(SIG_BLOCK, &pipe_only_, &previous_mask_) == 0;
    sigset_t pending;
    sigemptyset(&pending);
    already_pending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;
  ~SigpipeGuard() {
    if (blocked_) pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
  }

  // Only a SIGPIPE that appeared while blocked is ours; one pending before the
  // write belongs to someone else and stays.
  void discard_raised_signal() {
    if (!blocked_ || already_pending_) return;
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_only_, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }

 private:
  sigset_t pipe_only_{};
  sigset_t previous_mask_{};
  bool blocked_ = false;
  bool already_pending_ = false;
};

}  // namespace

void write_to_stdout(std::string_view line) noexcept {
  SigpipeGuard guard;
  const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
  const bool flushed = std::fflush(stdout) == 0;
  if (!written || !flushed) {
    std::clearerr(stdout);  // let a later line try again
    guard.discard_raised_signal();
  }
}

}  // namespace balcora::log
