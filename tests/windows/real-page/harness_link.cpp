// Winsock before <windows.h>, which the header brings.
#include <winsock2.h>

#include "harness_link.h"

namespace real_page {
namespace {

// Both messages carry in lParam a heap object that the receiver must delete: a Json for
// arrived_message, a std::function for task_message.
constexpr UINT arrived_message = WM_APP + 41;
constexpr UINT task_message = WM_APP + 42;
constexpr wchar_t window_class_name[] = L"BalcoraRealPageLink";

// A second link in the same process finds the class already registered, which counts as success.
// The class uses DefWindowProcW, so messages sent while the window is being created do not reach
// HarnessLink's procedure before a link is attached.
bool register_class() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = window_class_name;
  return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Connects without blocking past `limit_ms`; the socket is blocking again afterwards.
bool connect_within(SOCKET socket, unsigned short port, DWORD limit_ms) {
  // Non-blocking, so connect returns at once and select can apply the limit. On failure the socket
  // stays this way, and the caller's link closes it.
  u_long non_blocking = 1;
  ioctlsocket(socket, FIONBIO, &non_blocking);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // WSAEWOULDBLOCK means the attempt is under way.
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    return false;
  }
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(socket, &writable);
  fd_set failed = writable;
  // Whole seconds, then the rest in microseconds: 1500 ms gives 1 and 500000.
  timeval limit{static_cast<long>(limit_ms / 1000), static_cast<long>((limit_ms % 1000) * 1000)};
  // Success makes the socket writable, a refused connection puts it in the failed set, and a
  // timeout returns 0. Winsock ignores the first argument.
  if (select(0, nullptr, &writable, &failed, &limit) != 1 || FD_ISSET(socket, &failed)) return false;
  u_long blocking = 0;
  ioctlsocket(socket, FIONBIO, &blocking);
  return true;
}

}  // namespace

std::unique_ptr<HarnessLink> HarnessLink::connect(unsigned short port, DWORD limit_ms,
                                                  std::function<void(const Json&)> on_message, std::string& error) {
  WSADATA data{};
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
    error = "Winsock could not start";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot be used. From here an early return destroys
  // the link, which cleans up what was made so far.
  std::unique_ptr<HarnessLink> link(new HarnessLink());
  link->on_message_ = std::move(on_message);
  if (!register_class()) {
    error = "the link's window class could not be registered";
    return nullptr;
  }
  link->window_ = CreateWindowExW(0, window_class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
  if (link->window_ == nullptr) {
    error = "the link's message window could not be made";
    return nullptr;
  }
  // The pointer goes in before the procedure that reads it.
  SetWindowLongPtrW(link->window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(link.get()));
  SetWindowLongPtrW(link->window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HarnessLink::window_procedure));
  const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket == INVALID_SOCKET) {
    error = "no socket";
    return nullptr;
  }
  // Stored before connecting, so the destructor closes it if that fails.
  link->socket_ = socket;
  if (!connect_within(socket, port, limit_ms)) {
    error = "the harness did not accept a connection on 127.0.0.1:" + std::to_string(port) + " within " +
            std::to_string(limit_ms) + " ms";
    return nullptr;
  }
  // The threads start last because they read window_ and socket_ without a lock. The raw pointer
  // holds because the destructor joins both.
  link->reader_ = std::thread([raw = link.get()] { raw->read_all(); });
  link->writer_ = std::thread([raw = link.get()] { raw->write_all(); });
  return link;
}

// Must run on the thread that connected, since PeekMessageW and DestroyWindow work on the calling
// thread's windows. The reader is joined before the queue is emptied, so it can post nothing
// afterwards.
HarnessLink::~HarnessLink() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_writer_.notify_all();
  // Wakes a thread blocked in recv or send. The handle is closed after the joins because both
  // threads use it until then.
  if (socket_ != ~static_cast<UINT_PTR>(0)) shutdown(static_cast<SOCKET>(socket_), SD_BOTH);
  if (writer_.joinable()) writer_.join();
  if (reader_.joinable()) reader_.join();
  if (socket_ != ~static_cast<UINT_PTR>(0)) closesocket(static_cast<SOCKET>(socket_));
  if (window_) {
    // Messages still queued for the window hold messages nobody will read.
    MSG left{};
    while (PeekMessageW(&left, window_, arrived_message, arrived_message, PM_REMOVE)) {
      delete reinterpret_cast<Json*>(left.lParam);
    }
    while (PeekMessageW(&left, window_, task_message, task_message, PM_REMOVE)) {
      delete reinterpret_cast<std::function<void()>*>(left.lParam);
    }
    DestroyWindow(window_);
  }
}

void HarnessLink::send(const Json& message) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // dump escapes newlines inside strings, so the added one marks the end of the message. Invalid
    // UTF-8 is replaced instead of throwing.
    outgoing_.push_back(message.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
  }
  wake_writer_.notify_one();
}

void HarnessLink::run_soon(std::function<void()> task) {
  auto owned = std::make_unique<std::function<void()>>(std::move(task));
  // Ownership passes to the queue if the post succeeds; otherwise the task is deleted here.
  if (PostMessageW(window_, task_message, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

void HarnessLink::run_later(UINT delay_ms, std::function<void()> task) {
  const UINT_PTR id = ++next_timer_;
  if (SetTimer(window_, id, delay_ms, nullptr) != 0) timers_.emplace(id, std::move(task));
}

void HarnessLink::write_all() {
  for (;;) {
    std::string line;
    {
      std::unique_lock lock(mutex_);
      wake_writer_.wait(lock, [this] { return stopping_ || !outgoing_.empty(); });
      // Reached when stopping_ is set and nothing is queued. Lines still waiting at a stop are
      // tried first, until send fails.
      if (outgoing_.empty()) return;
      line = std::move(outgoing_.front());
      outgoing_.pop_front();
    }
    // send may take part of a line, so the next call goes on from there.
    for (std::size_t at = 0; at < line.size();) {
      const int sent = ::send(static_cast<SOCKET>(socket_), line.data() + at, static_cast<int>(line.size() - at), 0);
      if (sent <= 0) return;
      at += static_cast<std::size_t>(sent);
    }
  }
}

void HarnessLink::read_all() {
  std::string buffer;
  char chunk[65536];
  for (;;) {
    const int got = recv(static_cast<SOCKET>(socket_), chunk, sizeof chunk, 0);
    if (got <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(got));
    // One read may bring several messages or part of one; what follows the last newline waits in
    // buffer for the next read.
    for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
      auto message = std::make_unique<Json>(Json::parse(buffer.substr(0, end), nullptr, false));
      buffer.erase(0, end + 1);
      // Lines that are not JSON objects are dropped, so on_message_ can rely on getting an object.
      if (message->is_discarded() || !message->is_object()) continue;
      if (PostMessageW(window_, arrived_message, 0, reinterpret_cast<LPARAM>(message.get()))) message.release();
    }
  }
  // Posted after the messages already read, so it comes behind them in the queue.
  auto closed = std::make_unique<Json>(Json{{"ev", "link-closed"}});
  if (PostMessageW(window_, arrived_message, 0, reinterpret_cast<LPARAM>(closed.get()))) closed.release();
}

LRESULT CALLBACK HarnessLink::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == task_message) {
    std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(lparam));
    (*task)();
    return 0;
  }
  auto* link = reinterpret_cast<HarnessLink*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_TIMER && link) {
    // SetTimer repeats until killed, and a task is to run once.
    KillTimer(window, wparam);
    const auto found = link->timers_.find(wparam);
    if (found == link->timers_.end()) return 0;
    // Taken out of the map before it runs, since the task may call run_later and change the map.
    auto task = std::move(found->second);
    link->timers_.erase(found);
    task();
    return 0;
  }
  if (message != arrived_message) return DefWindowProcW(window, message, wparam, lparam);
  std::unique_ptr<Json> arrived(reinterpret_cast<Json*>(lparam));
  if (link && link->on_message_) link->on_message_(*arrived);
  return 0;
}

}  // namespace real_page
