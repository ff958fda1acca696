/*
 * Plays several starts of one application against each other inside a single process, using real
 * Unix sockets in a temporary folder. The first claim() becomes the primary and its socket is
 * served by the GLib main loop of the test thread; later claims block on threads of their own
 * until they are answered. What they hand over is collected in the fixture together with the
 * thread it arrived on. The primary has to stay alive while later starts run, since destroying it
 * removes the socket. Other tests put a bare socket in the primary's place to imitate a process
 * that was killed or does not answer.
 */
#include "framework/plugins/single_instance.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace si = balcora::single_instance;

namespace {

constexpr const char* kAppId = "store.balcora.test";

// Lets a unique_ptr own the loop, so the reference is dropped on every way out of the scope.
struct MainLoopUnref {
  void operator()(GMainLoop* loop) const { g_main_loop_unref(loop); }
};

// Binds a plain socket at `path` the way a process does before it dies: the file stays.
class RawSocket {
 public:
  explicit RawSocket(const std::filesystem::path& path, bool listening) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the address was zeroed above, so the path
    // always ends in a NUL.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The constructor does not throw: a failed bind or listen just leaves bound() false, which the
    // tests assert on before going further.
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             (!listening || ::listen(fd_, 4) == 0);
  }
  // The destructor closes the descriptor, so a copy would close it a second time.
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;
  ~RawSocket() { close(); }
  bool bound() const { return bound_; }
  int fd() const { return fd_; }
  // Closes without unlinking, so the socket file stays on disk. Setting the descriptor to -1 makes
  // a second call, such as the destructor's, do nothing.
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool bound_ = false;
};

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char* made = g_dir_make_tmp("balcora-single-instance-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    // The path takes its own copy of the name, so the string GLib allocated can be freed right
    // after.
    root_ = made;
    g_free(made);
    runtime_ = root_ / "run";  // not there yet: claim() creates it
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  si::Options options(si::HandOver this_start = {}) {
    si::Options o;
    o.app_id = kAppId;
    o.runtime_folder = runtime_;
    o.this_start = std::move(this_start);
    // The two vectors are filled without a lock. That relies on the callback running on the thread
    // that runs the main loop, which the first test checks.
    o.on_hand_over = [this](const si::HandOver& h) {
      received_.push_back(h);
      callback_threads_.push_back(std::this_thread::get_id());
    };
    return o;
  }

  // The later starts run on their own threads (each blocks until it is answered) while this
  // thread runs the main loop that serves them; returns once all of them have their answer.
  std::vector<si::ClaimResult> start_later(std::vector<si::Options> starts) {
    struct Pending {
      GMainLoop* loop;
      std::size_t remaining;
    };
    std::unique_ptr<GMainLoop, MainLoopUnref> loop(g_main_loop_new(nullptr, FALSE));
    Pending pending{loop.get(), starts.size()};
    // Sized before the threads begin, so each one fills its own slot and the vector never moves
    // under them.
    std::vector<std::optional<si::ClaimResult>> results(starts.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      threads.emplace_back([&, i] {
        results[i].emplace(si::claim(std::move(starts[i])));
        // The counter is lowered on the loop's thread, not on the worker's, so it needs no lock.
        // The callback stays queued even if a start finishes before the loop runs, so the quit
        // cannot be lost. With two starts the count goes 2, 1, 0 and the loop ends on the second.
        g_idle_add(
            [](gpointer data) -> gboolean {
              auto& p = *static_cast<Pending*>(data);
              if (--p.remaining == 0) g_main_loop_quit(p.loop);
              return G_SOURCE_REMOVE;
            },
            &pending);
      });
    }
    g_main_loop_run(loop.get());
    // Joining comes before reading the slots, and makes sure no thread still uses the local
    // variables they refer to.
    for (auto& t : threads) t.join();
    std::vector<si::ClaimResult> out;
    for (auto& r : results) out.push_back(std::move(*r));
    return out;
  }

  std::filesystem::path root_;
  std::filesystem::path runtime_;
  std::vector<si::HandOver> received_;
  std::vector<std::thread::id> callback_threads_;
};

// False also when the start became a primary itself or failed with an error, not just when the
// acknowledgement is missing.
bool handed_over_and_acknowledged(const si::ClaimResult& result) {
  const auto* running = std::get_if<si::AnotherInstanceRunning>(&result);
  return running && running->acknowledged;
}

TEST_F(SingleInstanceTest, FirstStartIsPrimaryAndSecondHandsOverOnThePrimarysLoop) {
  auto first = si::claim(options());
  ASSERT_TRUE(std::holds_alternative<si::SingleInstance>(first)) << std::get<si::ClaimError>(first).message;
  EXPECT_EQ(std::get<si::SingleInstance>(first).socket_path(), runtime_ / "store.balcora.test.instance");
  EXPECT_TRUE(std::filesystem::is_socket(runtime_ / "store.balcora.test.instance"));

  // The line break inside an argument must survive the hand-over and not split it in two.
  const si::HandOver second_start{{"vendalume-desktop", "--flag", "line\nbreak"}, "/some/folder"};
  const auto later = start_later({options(second_start)});

  EXPECT_TRUE(handed_over_and_acknowledged(later[0]));
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].arguments, second_start.arguments);
  EXPECT_EQ(received_[0].working_folder, second_start.working_folder);
  // The callback must arrive on the thread that runs the main loop, here the test's own, and not
  // on the thread of the later start.
  EXPECT_EQ(callback_threads_[0], std::this_thread::get_id());
}

TEST_F(SingleInstanceTest, TwoSimultaneousLaterStartsGiveTwoCallbacks) {
  auto first = si::claim(options());
  ASSERT_TRUE(std::holds_alternative<si::SingleInstance>(first));

  const auto later = start_later({options({{"a"}, "/"}), options({{"b"}, "/"})});

  EXPECT_TRUE(handed_over_and_acknowledged(later[0]));
  EXPECT_TRUE(handed_over_and_acknowledged(later[1]));
  // Just the number is checked, because the two starts race and either may be served first.
  EXPECT_EQ(received_.size(), 2u);
}

TEST_F(SingleInstanceTest, StaleSocketOfAKilledProcessIsTakenOver) {
  std::filesystem::create_directories(runtime_);
  const auto path = si::socket_path_for(runtime_, kAppId);
  {
    // Made in an inner scope so that its destructor closes it before the claim: the file then
    // exists but nobody listens on it.
    RawSocket dead(path, /*listening=*/true);
    ASSERT_TRUE(dead.bound());
  }  // closed without unlinking, as after a kill
  ASSERT_TRUE(std::filesystem::is_socket(path));

  auto first = si::claim(options());
  ASSERT_TRUE(std::holds_alternative<si::SingleInstance>(first)) << std::get<si::ClaimError>(first).message;
  // Being primary is not enough: a later start must also reach the new socket through the path
  // that was taken over.
  const auto later = start_later({options()});
  EXPECT_TRUE(handed_over_and_acknowledged(later[0]));
  EXPECT_EQ(received_.size(), 1u);
}

TEST_F(SingleInstanceTest, DestroyingThePrimaryRemovesTheSocketAndTheNextStartIsPrimary) {
  const auto path = si::socket_path_for(runtime_, kAppId);
  {
    auto first = si::claim(options());
    ASSERT_TRUE(std::holds_alternative<si::SingleInstance>(first));
  }
  // symlink_status looks at the name itself without following a link, so even a dangling link left
  // there would count as existing.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));

  auto next = si::claim(options());
  EXPECT_TRUE(std::holds_alternative<si::SingleInstance>(next));
}

TEST_F(SingleInstanceTest, ListenerThatClosesWithoutAnsweringStillEndsTheLaterStart) {
  // A process holds the socket but does not answer (hung, or an older build): starting a
  // second window would be wrong, so the later start is told to end, unacknowledged.
  std::filesystem::create_directories(runtime_);
  RawSocket mute(si::socket_path_for(runtime_, kAppId), /*listening=*/true);
  ASSERT_TRUE(mute.bound());

  std::optional<si::ClaimResult> result;
  // claim() blocks until the listener reacts, so it needs its own thread while this one plays the
  // listener by hand, without a main loop.
  std::thread later([&] { result.emplace(si::claim(options())); });
  pollfd incoming{mute.fd(), POLLIN, 0};
  // Waits at most 20 seconds for the connection; once poll reports it, accept has one to take and
  // does not hang.
  ASSERT_EQ(::poll(&incoming, 1, /*hang guard, ms=*/20000), 1);
  const int accepted = ::accept(mute.fd(), nullptr, nullptr);
  ASSERT_GE(accepted, 0);
  ::close(accepted);
  // The result is written by that thread, so it may be read only after the join.
  later.join();

  const auto* running = std::get_if<si::AnotherInstanceRunning>(&*result);
  ASSERT_NE(running, nullptr);
  EXPECT_FALSE(running->acknowledged);
  EXPECT_TRUE(received_.empty());
}

TEST_F(SingleInstanceTest, LongIdentifierFallsBackToAShortSocketNameThatStillWorks) {
  // 300 characters cannot fit in the socket address, whose path array holds 108 bytes on Linux.
  const std::string long_id(300, 'x');
  const auto path = si::socket_path_for(runtime_, long_id);
  ASSERT_FALSE(path.empty());
  // Strictly less, which leaves room for the closing NUL.
  EXPECT_LT(path.native().size(), sizeof(sockaddr_un{}.sun_path));
  EXPECT_EQ(path.parent_path(), runtime_);
  EXPECT_EQ(path.extension(), ".instance");
  EXPECT_EQ(path, si::socket_path_for(runtime_, long_id));  // the same for every start
  // Shortening must keep identifiers apart: two that differ just in their last letter may not
  // share a socket.
  EXPECT_NE(path, si::socket_path_for(runtime_, long_id + "y"));

  auto with_long_id = [&](si::HandOver start = {}) {
    auto o = options(std::move(start));
    o.app_id = long_id;
    return o;
  };
  auto first = si::claim(with_long_id());
  ASSERT_TRUE(std::holds_alternative<si::SingleInstance>(first)) << std::get<si::ClaimError>(first).message;
  // The later start works out the short path by itself, so an acknowledged hand-over proves that
  // both sides arrive at the same one.
  EXPECT_TRUE(handed_over_and_acknowledged(start_later({with_long_id()})[0]));
  EXPECT_EQ(received_.size(), 1u);
}

TEST_F(SingleInstanceTest, UnusableSettingsAreErrorsNotCrashes) {
  // The folder name alone is longer than the 108 bytes of a socket path, so no file name could be
  // short enough; the answer is an empty path.
  const std::filesystem::path deep_folder = root_ / std::string(120, 'd');
  EXPECT_TRUE(si::socket_path_for(deep_folder, kAppId).empty());

  struct Case {
    std::string app_id;
    std::filesystem::path folder;
  };
  // The first three have an unusable identifier in a good folder, the last a good identifier in a
  // folder that is too deep.
  const std::vector<Case> cases = {
      {"", runtime_}, {"a/b", runtime_}, {"..", runtime_}, {kAppId, deep_folder},
  };
  for (const auto& c : cases) {
    // Built anew for each case, because claim() is given the options by move.
    auto o = options();
    o.app_id = c.app_id;
    o.runtime_folder = c.folder;
    EXPECT_TRUE(std::holds_alternative<si::ClaimError>(si::claim(std::move(o)))) << c.app_id << " in " << c.folder;
  }
}

}  // namespace
