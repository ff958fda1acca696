/*
 * Settles under a file lock whether this start hands over to a running instance or becomes the
 * primary itself. claim() probes the socket first; only when nobody listens does it unlink the old
 * file, bind and listen, because unlinking a live socket would cut off its owner. The primary's
 * Listener runs from GLib sources: on_incoming accepts, watch registers an accepted connection,
 * on_readable collects one message, acknowledges it and then runs the callback. GLib holds raw
 * pointers to the Listener and its connections, so both must keep their addresses until their
 * sources are destroyed.
 */
#include "framework/plugins/single_instance.h"

#include "framework/gobject_ptr.h"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <glib/gstdio.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <optional>
#include <utility>

namespace balcora::single_instance {
namespace {

using framework::GCharPtr;
using framework::GErrorPtr;
using framework::GObjectPtr;

// More simultaneous starts than this are refused at once rather than holding descriptors.
constexpr std::size_t kMaxPendingConnections = 32;
// The usual Linux limit for one path component, counted in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;

// Destroying detaches the source from its context; the unref then drops our own reference. An
// unref alone would leave the context holding the source and its callback live.
struct SourceDestroy {
  void operator()(GSource* source) const {
    g_source_destroy(source);
    g_source_unref(source);
  }
};
using SourcePtr = std::unique_ptr<GSource, SourceDestroy>;

struct MainContextUnref {
  void operator()(GMainContext* context) const { g_main_context_unref(context); }
};
using MainContextPtr = std::unique_ptr<GMainContext, MainContextUnref>;

std::string error_text(const GErrorPtr& error) { return error ? error->message : "unknown error"; }

// An open descriptor, closed on destruction.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  // A copy would close the same descriptor number twice.
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Holds the exclusive lock of the lock file while alive (closing the descriptor releases it).
// The file itself stays: removing it would let two starts lock two different files.
struct LockResult {
  std::unique_ptr<UniqueFd> lock;
  // Filled only when `lock` is null.
  std::string error;
};

// Blocks until any other holder lets go. O_CLOEXEC matters because a flock belongs to the open
// file description: a child process inheriting the descriptor would keep the lock after this one
// closed it.
LockResult lock_exclusively(const std::filesystem::path& path) {
  auto fd = std::make_unique<UniqueFd>(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (fd->get() < 0) return {nullptr, "cannot open " + path.string() + ": " + std::strerror(errno)};
  while (::flock(fd->get(), LOCK_EX) != 0) {
    // A signal can interrupt the wait; only other errors give up.
    if (errno != EINTR) return {nullptr, "cannot lock " + path.string() + ": " + std::strerror(errno)};
  }
  return {std::move(fd), {}};
}

// The first 16 hex digits of the identifier's SHA-256. The result depends on the identifier alone,
// so separate starts arrive at the same file name.
std::string short_stem(std::string_view app_id) {
  const GCharPtr digest(g_compute_checksum_for_data(G_CHECKSUM_SHA256,
                                                    reinterpret_cast<const guchar*>(app_id.data()),
                                                    app_id.size()));
  return std::string(digest.get(), 16);
}

GObjectPtr<GSocketAddress> unix_address(const std::filesystem::path& path) {
  return GObjectPtr<GSocketAddress>(g_unix_socket_address_new(path.c_str()));
}

// On success `error` is reset to null; on failure the returned pointer is null and `error` owns
// the reason.
GObjectPtr<GSocket> new_unix_socket(GErrorPtr& error) {
  GError* raw = nullptr;
  GSocket* socket = g_socket_new(G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_DEFAULT, &raw);
  error.reset(raw);
  return GObjectPtr<GSocket>(socket);
}

// ---- the later start ----------------------------------------------------------------------

enum class ConnectOutcome { connected, nobody_listening, failed };

// `socket` is set only for connected, `error` only for failed.
struct Connected {
  ConnectOutcome outcome;
  GObjectPtr<GSocket> socket;
  std::string error;
};

Connected connect_to_running(const std::filesystem::path& socket_path, unsigned timeout_seconds) {
  GErrorPtr error;
  auto socket = new_unix_socket(error);
  if (!socket) return {ConnectOutcome::failed, nullptr, "cannot create a socket: " + error_text(error)};
  // Applies to each blocking call on this socket, so connecting, sending and receiving can each
  // wait this long. GLib takes 0 as no limit.
  g_socket_set_timeout(socket.get(), timeout_seconds);
  const auto address = unix_address(socket_path);
  GError* raw = nullptr;
  if (g_socket_connect(socket.get(), address.get(), nullptr, &raw)) {
    return {ConnectOutcome::connected, std::move(socket), {}};
  }
  // `error` owns the GError from here; `raw` still points to it for the checks below.
  error.reset(raw);
  // No file, or a file that nobody listens on (its owner was killed): nobody is running.
  if (g_error_matches(raw, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) ||
      g_error_matches(raw, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED)) {
    return {ConnectOutcome::nobody_listening, nullptr, {}};
  }
  return {ConnectOutcome::failed, nullptr, "cannot reach " + socket_path.string() + ": " + error_text(error)};
}

// A stream socket may take only part of the bytes, so the rest is sent again until none is left.
// On the primary's non-blocking connections a full send buffer also counts as failure.
bool send_all(GSocket* socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const gssize sent = g_socket_send(socket, bytes.data(), bytes.size(), nullptr, nullptr);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool receive_acknowledgement(GSocket* socket) {
  std::string received;
  char buffer[64];
  // Stops at a newline or once 64 bytes have come, so a peer that sends no newline cannot make it
  // grow without end: with 63 bytes held, one more read gives at most 127.
  while (received.find('\n') == std::string::npos && received.size() < sizeof buffer) {
    const gssize count = g_socket_receive(socket, buffer, sizeof buffer, nullptr, nullptr);
    if (count <= 0) return false;  // closed, or timed out
    received.append(buffer, static_cast<std::size_t>(count));
  }
  return is_acknowledgement(received);
}

AnotherInstanceRunning hand_over_to(GSocket* socket, const HandOver& hand_over) {
  // When sending fails, the wait for an answer is skipped. Either way the caller learns that
  // another instance is running.
  const bool acknowledged = send_all(socket, encode_hand_over(hand_over)) && receive_acknowledgement(socket);
  return AnotherInstanceRunning{acknowledged};
}

}  // namespace

// ---- the primary ----------------------------------------------------------------------------

struct SingleInstance::Listener {
  // One accepted peer that has not yet delivered its whole message. Its address is the callback
  // data of its source, and `source`, declared after `socket`, is destroyed before it.
  struct Connection {
    Listener* owner = nullptr;
    GObjectPtr<GSocket> socket;
    SourcePtr source;
    MessageReader reader;
  };

  std::filesystem::path socket_path;
  // Device and inode together identify the file this listener bound; the destructor compares them
  // before unlinking.
  dev_t socket_device = 0;
  ino_t socket_inode = 0;
  HandOverCallback on_hand_over;
  std::function<void(const std::string&)> warn;
  // Kept so that accepted connections are attached to the same context as the accept source.
  MainContextPtr context;
  GObjectPtr<GSocket> socket;
  SourcePtr accept_source;
  // A list, because its elements stay in place while others are added or removed.
  std::list<Connection> connections;

  Listener() = default;
  // GLib holds this object's address. Moving a SingleInstance moves only the pointer to it.
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  ~Listener() {
    // Sources first: after g_source_destroy no callback can reach this object.
    connections.clear();
    accept_source.reset();
    if (socket) g_socket_close(socket.get(), nullptr);
    // Remove the file only if it is still ours; a successor's socket is left alone.
    struct stat status{};
    if (::lstat(socket_path.c_str(), &status) == 0 && status.st_dev == socket_device &&
        status.st_ino == socket_inode) {
      ::unlink(socket_path.c_str());
    }
  }

  // Finds the element by address and destroys its source and socket with it. The reference passed
  // in dangles afterwards, so callers must not touch it again.
  void drop(Connection& connection) {
    connections.remove_if([&](const Connection& c) { return &c == &connection; });
  }

  static gboolean on_incoming(GSocket* listening, GIOCondition, gpointer data) {
    auto& self = *static_cast<Listener*>(data);
    // One wake-up may stand for several waiting peers, so it accepts until the non-blocking socket
    // has no more.
    for (;;) {
      GError* raw = nullptr;
      GObjectPtr<GSocket> accepted(g_socket_accept(listening, nullptr, &raw));
      const GErrorPtr error(raw);
      if (!accepted) return G_SOURCE_CONTINUE;  // would block, or a failed accept: keep serving
      if (self.connections.size() >= kMaxPendingConnections) continue;  // closed on scope exit
      self.watch(std::move(accepted));
    }
  }

  // The source is created from `accepted` before the socket moves into the list element, and the
  // callback is set before the source is attached.
  void watch(GObjectPtr<GSocket> accepted) {
    g_socket_set_blocking(accepted.get(), FALSE);
    auto& connection = connections.emplace_back();
    connection.owner = this;
    connection.source.reset(
        g_socket_create_source(accepted.get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), nullptr));
    connection.socket = std::move(accepted);
    g_source_set_callback(connection.source.get(), G_SOURCE_FUNC(on_readable), &connection, nullptr);
    g_source_attach(connection.source.get(), context.get());
  }

  // Reads until the message is complete or the socket runs dry. A partial message stays in the
  // connection's reader until the next wake-up.
  static gboolean on_readable(GSocket* socket, GIOCondition, gpointer data) {
    auto& connection = *static_cast<Connection*>(data);
    Listener& self = *connection.owner;
    char buffer[4096];
    for (;;) {
      GError* raw = nullptr;
      const gssize count = g_socket_receive(socket, buffer, sizeof buffer, nullptr, &raw);
      const GErrorPtr error(raw);
      if (count < 0 && g_error_matches(raw, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) return G_SOURCE_CONTINUE;
      if (count <= 0) {  // closed before a whole message, or broken
        self.drop(connection);
        return G_SOURCE_REMOVE;
      }
      const auto state = connection.reader.add(std::string_view(buffer, static_cast<std::size_t>(count)));
      if (state == MessageReader::State::too_long) {
        self.drop(connection);
        return G_SOURCE_REMOVE;
      }
      if (state == MessageReader::State::complete) break;
    }
    // Must be read before drop() destroys the reader. When it is empty, no acknowledgement is sent
    // and no callback runs; the peer just sees the connection close.
    const auto hand_over = connection.reader.hand_over();
    if (hand_over) send_all(socket, acknowledgement);  // a failed answer only costs the peer its wait
    self.drop(connection);  // `connection` is gone from here on
    // Comes last because the callback may destroy the listener; neither `self` nor `connection` is
    // used after it.
    if (hand_over) self.run_callback(*hand_over);
    return G_SOURCE_REMOVE;
  }

  void run_callback(const HandOver& hand_over) {
    // Copies, so that a callback which destroys this listener does not destroy itself mid-call.
    const HandOverCallback callback = on_hand_over;
    // Copied before the callback runs, since `warn` may be gone by the time a failure is reported.
    const auto report = warn;
    // An exception must not unwind through GLib's C frames.
    if (auto failure = run_guarded(callback, hand_over); failure && report) report(*failure);
  }
};

// These members are defined here because unique_ptr needs the complete Listener type to delete it,
// and the header only declares it. Move assignment also stops the listener being replaced.
SingleInstance::SingleInstance(std::unique_ptr<Listener> listener) : listener_(std::move(listener)) {}
SingleInstance::SingleInstance(SingleInstance&&) noexcept = default;
SingleInstance& SingleInstance::operator=(SingleInstance&&) noexcept = default;
SingleInstance::~SingleInstance() = default;

// Not to be called on a moved-from object, whose `listener_` is null.
const std::filesystem::path& SingleInstance::socket_path() const { return listener_->socket_path; }

namespace {

struct ListenResult {
  std::unique_ptr<SingleInstance::Listener> listener;
  std::string error;
};

// Call only with the lock held and after a connection attempt found nobody listening: the unlink
// below would otherwise take the socket file away from a live primary.
ListenResult listen_at(const std::filesystem::path& socket_path, HandOverCallback on_hand_over,
                       std::function<void(const std::string&)> warn) {
  // A left-over file (stale socket) would make bind fail with "address in use".
  if (::unlink(socket_path.c_str()) != 0 && errno != ENOENT) {
    return {nullptr, "cannot remove the stale socket " + socket_path.string() + ": " + std::strerror(errno)};
  }
  GErrorPtr error;
  auto socket = new_unix_socket(error);
  if (!socket) return {nullptr, "cannot create a socket: " + error_text(error)};
  const auto address = unix_address(socket_path);
  GError* raw = nullptr;
  if (!g_socket_bind(socket.get(), address.get(), FALSE, &raw)) {
    error.reset(raw);
    return {nullptr, "cannot bind " + socket_path.string() + ": " + error_text(error)};
  }
  ::chmod(socket_path.c_str(), 0600);  // connecting needs write access: only this user
  // Records which file the bind created. No peer can connect yet, as connections are refused until
  // g_socket_listen().
  struct stat status{};
  if (::lstat(socket_path.c_str(), &status) != 0) {
    return {nullptr, "cannot inspect " + socket_path.string() + ": " + std::strerror(errno)};
  }
  auto listener = std::make_unique<SingleInstance::Listener>();
  listener->socket_path = socket_path;
  listener->socket_device = status.st_dev;
  listener->socket_inode = status.st_ino;
  // From here on the destructor removes the file again if something below fails.
  g_socket_set_listen_backlog(socket.get(), 16);
  // `raw` is still null here because the bind succeeded, as GLib requires of an error argument. On
  // failure `listener->socket` is unset, so the destructor only removes the file.
  if (!g_socket_listen(socket.get(), &raw)) {
    error.reset(raw);
    return {nullptr, "cannot listen on " + socket_path.string() + ": " + error_text(error)};
  }
  g_socket_set_blocking(socket.get(), FALSE);
  listener->on_hand_over = std::move(on_hand_over);
  listener->warn = std::move(warn);
  // The calling thread's default context, or the global one if it has none. Later starts are
  // served only while that context is being iterated.
  listener->context.reset(g_main_context_ref_thread_default());
  listener->accept_source.reset(g_socket_create_source(socket.get(), G_IO_IN, nullptr));
  listener->socket = std::move(socket);
  // The raw pointer stays valid when the unique_ptr is returned, since the Listener itself does
  // not move.
  g_source_set_callback(listener->accept_source.get(), G_SOURCE_FUNC(SingleInstance::Listener::on_incoming),
                        listener.get(), nullptr);
  g_source_attach(listener->accept_source.get(), listener->context.get());
  return {std::move(listener), {}};
}

}  // namespace

// The checks run from cheap to lasting: identifier, folder, path length, lock, and only then the
// socket.
ClaimResult claim(Options options) {
  const std::string_view id = options.app_id;
  if (!valid_app_id(id)) {
    return ClaimError{"invalid application identifier \"" + options.app_id + "\""};
  }
  // The mode applies to folders created here; an existing folder keeps its own.
  if (g_mkdir_with_parents(options.runtime_folder.c_str(), 0700) != 0) {
    return ClaimError{"cannot create " + options.runtime_folder.string() + ": " + std::strerror(errno)};
  }
  const auto socket_path = socket_path_for(options.runtime_folder, id);
  if (socket_path.empty()) {
    return ClaimError{"the runtime folder's path is too long for a socket: " + options.runtime_folder.string()};
  }
  // Held until this function returns: a concurrent start waits until this one either has
  // handed over or is listening.
  const auto lock = lock_exclusively(lock_path_for(options.runtime_folder, id));
  if (!lock.lock) return ClaimError{lock.error};

  // Probing must follow locking: two starts that both found nobody listening would otherwise each
  // replace the other's socket.
  auto connected = connect_to_running(socket_path, options.acknowledgement_timeout_seconds);
  switch (connected.outcome) {
    case ConnectOutcome::connected:
      // The lock is still held during the hand-over, so further starts queue behind it for as long
      // as it takes.
      return hand_over_to(connected.socket.get(), options.this_start);
    case ConnectOutcome::failed:
      return ClaimError{connected.error};
    case ConnectOutcome::nobody_listening:
      break;
  }
  // Only the two callbacks are moved out of `options`.
  auto listening = listen_at(socket_path, std::move(options.on_hand_over), std::move(options.warn));
  if (!listening.listener) return ClaimError{listening.error};
  return SingleInstance(std::move(listening.listener));
}

std::filesystem::path socket_path_for(const std::filesystem::path& runtime_folder, std::string_view app_id) {
  constexpr std::size_t capacity = sizeof(sockaddr_un{}.sun_path);  // including the final NUL
  const std::string suffix = ".instance";
  auto path = runtime_folder / (std::string(app_id) + suffix);
  // The strict comparison leaves room for the NUL. With Linux's 108-byte sun_path and the
  // 14-character folder "/run/user/1000", an 83-character identifier gives 14 + 1 + 83 + 9 = 107
  // and fits; with 84 the hashed name is used, 40 characters in all.
  if (path.native().size() < capacity && app_id.size() + suffix.size() <= kMaxFileNameBytes) return path;
  path = runtime_folder / (short_stem(app_id) + suffix);
  if (path.native().size() < capacity) return path;
  return {};
}

std::filesystem::path lock_path_for(const std::filesystem::path& runtime_folder, std::string_view app_id) {
  const std::string suffix = ".lock";
  // A lock file is opened by path, so sun_path does not limit it, only the file name length does:
  // identifiers up to 250 bytes keep their name, as 250 + 5 = 255. The lock may therefore carry
  // the full identifier while the socket beside it uses the hash.
  if (app_id.size() + suffix.size() <= kMaxFileNameBytes) return runtime_folder / (std::string(app_id) + suffix);
  return runtime_folder / (short_stem(app_id) + suffix);
}

}  // namespace balcora::single_instance
