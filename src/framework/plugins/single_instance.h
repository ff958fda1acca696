#pragma once
// One running instance per user and application identifier. The message that travels between
// the two starts is single_instance_message.h's, the same on every system.
//
// On Linux (single_instance_linux.cpp), without a D-Bus session bus: a start takes an exclusive lock on "<id>.lock" in the runtime folder (so two simultaneous
// starts are serialised), then tries the socket "<id>.instance" beside it:
//  - someone answers: this start hands its arguments and working folder over, waits for the
//    acknowledgement and is told to end (AnotherInstanceRunning);
//  - nobody answers (no file, or a stale file left by a killed process): this start binds the
//    socket and becomes the primary (SingleInstance), which serves later starts on the GLib
//    main context that was the thread default when it was claimed.
// The lock is held only while deciding; the primary does not keep it.
// The folder is a parameter (not g_get_user_runtime_dir(), which GLib caches on first use) so
// that tests can give each case its own.
// On Windows (single_instance_windows.cpp): a named mutex of the session and a named pipe whose
// name carries the user and the session, open to the user alone; each side checks the other.

#include "framework/plugins/single_instance_message.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace balcora::single_instance {

struct Options {
  std::string app_id;                    // e.g. "store.balcora.desktop"; must not contain '/'
  std::filesystem::path runtime_folder;  // the glue passes platform::runtime_folder()
  HandOver this_start;                   // sent when another instance is running
  HandOverCallback on_hand_over;         // kept by the primary; runs on its event loop
  // What the primary refuses or what fails in its callback, for the log; from any thread.
  std::function<void(const std::string&)> warn;
  unsigned acknowledgement_timeout_seconds = 2;
};

// The primary's listener. Destroying it stops serving and removes the socket file.
class SingleInstance {
 public:
  struct Listener;
  explicit SingleInstance(std::unique_ptr<Listener> listener);
  SingleInstance(SingleInstance&&) noexcept;
  SingleInstance& operator=(SingleInstance&&) noexcept;
  ~SingleInstance();

  const std::filesystem::path& socket_path() const;

 private:
  std::unique_ptr<Listener> listener_;
};

// A running instance took the hand-over. `acknowledged` is false when it accepted the
// connection but did not answer in time; this start should end all the same, since a process
// is holding the socket.
struct AnotherInstanceRunning {
  bool acknowledged = false;
};

// Neither role could be settled (runtime folder not writable, bad identifier, ...).
// The caller may run without single-instance protection.
struct ClaimError {
  std::string message;
};

using ClaimResult = std::variant<SingleInstance, AnotherInstanceRunning, ClaimError>;

// Decides this start's role; blocks while another start is deciding, and at most
// `acknowledgement_timeout_seconds` (per read and write) while handing over.
ClaimResult claim(Options options);

// "<folder>/<id>.instance", or "<folder>/<hash of id>.instance" when that would not fit in a
// socket address. Empty when even the short name does not fit.
std::filesystem::path socket_path_for(const std::filesystem::path& runtime_folder, std::string_view app_id);
std::filesystem::path lock_path_for(const std::filesystem::path& runtime_folder, std::string_view app_id);

}  // namespace balcora::single_instance
