// One running instance per user, session and application identifier on Windows.
//
// The primary holds a named mutex of the user's session, "Local\<id>.<user's SID>.<session>.instance",
// for its whole life; the system drops it when the process ends, however it ends, so nothing
// stale is left. It serves later starts on the named pipe "\\.\pipe\<the same name>", which it
// creates first (FILE_FLAG_FIRST_PIPE_INSTANCE) and which only the user may open. Pipe names are
// one namespace for the whole machine: when another process holds the name already, the primary
// lets go of the mutex and runs without the protection, and says so, so that no later start hands
// its arguments to that process. Each side checks the other before a byte of the hand-over moves:
// the primary its client, the later start its server, by the process's user and session.
// The primary's thread never runs the callback itself: it posts the hand-over to a message-only
// window of the thread that claimed, so the callback runs there, in that thread's message loop.

#include "framework/plugins/single_instance.h"

#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <windows.h>

#include <sddl.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace balcora::single_instance {
namespace {

constexpr UINT hand_over_message = WM_APP + 1;
constexpr DWORD pipe_buffer_bytes = 64 * 1024;

using Handle = platform::win32::KernelHandle;

std::string error_text(DWORD error) {
  const std::string message = platform::win32::system_message(error);
  return "error " + std::to_string(error) + (message.empty() ? "" : " (" + message + ")");
}

// Who a process runs as: its user's SID as text and its session.
struct Owner {
  std::wstring user;
  DWORD session = 0;
  bool operator==(const Owner&) const = default;
};

std::optional<Owner> owner_of(HANDLE process, DWORD process_id) {
  HANDLE raw_token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &raw_token)) return std::nullopt;
  const Handle token(raw_token);
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  auto buffer = std::make_unique<unsigned char[]>(size);
  if (!GetTokenInformation(token.get(), TokenUser, buffer.get(), size, &size)) return std::nullopt;
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.get());
  platform::win32::LocalMemory<wchar_t> text;
  if (!ConvertSidToStringSidW(user->User.Sid, text.put())) return std::nullopt;
  Owner owner{text.get(), 0};
  if (!ProcessIdToSessionId(process_id, &owner.session)) return std::nullopt;
  return owner;
}

std::optional<Owner> owner_of_process(ULONG process_id) {
  const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  if (!process) return std::nullopt;  // a process of another user is not even ours to look at
  return owner_of(process.get(), process_id);
}

// The security of the mutex and the pipe: the user alone may open them.
class UserOnlySecurity {
 public:
  explicit UserOnlySecurity(const Owner& owner) {
    const std::wstring text = L"D:P(A;;GA;;;" + owner.user + L")";
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, descriptor_.put(),
                                                             nullptr)) {
      attributes_.nLength = sizeof attributes_;
      attributes_.lpSecurityDescriptor = descriptor_.get();
      attributes_.bInheritHandle = FALSE;
    }
  }
  SECURITY_ATTRIBUTES* get() { return descriptor_ ? &attributes_ : nullptr; }

 private:
  platform::win32::LocalMemory<void> descriptor_;
  SECURITY_ATTRIBUTES attributes_{};
};

std::wstring object_stem(std::string_view app_id, const Owner& owner) {
  return platform::win32::wide(app_id) + L"." + owner.user + L"." + std::to_wstring(owner.session) + L".instance";
}

std::optional<Owner> this_process_owner() { return owner_of(GetCurrentProcess(), GetCurrentProcessId()); }

// Waits for an overlapped call on `file` to finish, at most `timeout_ms` and never past `stop`.
bool finish(HANDLE file, OVERLAPPED& overlapped, BOOL started, DWORD timeout_ms, HANDLE stop, DWORD& transferred) {
  if (!started && GetLastError() != ERROR_IO_PENDING) return false;
  const HANDLE waits[2] = {overlapped.hEvent, stop};
  const DWORD woke = WaitForMultipleObjects(stop ? 2 : 1, waits, FALSE, timeout_ms);
  if (woke != WAIT_OBJECT_0) {
    CancelIoEx(file, &overlapped);
    GetOverlappedResult(file, &overlapped, &transferred, TRUE);  // the cancelled call has ended
    return false;
  }
  return GetOverlappedResult(file, &overlapped, &transferred, FALSE) != 0;
}

bool write_all(HANDLE file, std::string_view bytes, DWORD timeout_ms, HANDLE stop) {
  Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  while (!bytes.empty()) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    DWORD written = 0;
    if (!finish(file, overlapped, WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped),
                timeout_ms, stop, written) ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// What the primary's thread hands to the window of the thread that claimed.
struct Delivery {
  HandOverCallback callback;
  std::function<void(const std::string&)> warn;
};

void warn_with(const std::function<void(const std::string&)>& warn, const std::string& message) {
  if (warn) warn(message);
}

LRESULT CALLBACK hand_over_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != hand_over_message) return DefWindowProcW(window, message, wparam, lparam);
  std::unique_ptr<HandOver> hand_over(reinterpret_cast<HandOver*>(lparam));
  const auto* delivery = reinterpret_cast<const Delivery*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (delivery == nullptr) return 0;
  // An exception must not unwind through the system's window procedure.
  if (auto failure = run_guarded(delivery->callback, *hand_over)) warn_with(delivery->warn, *failure);
  return 0;
}

HWND make_hand_over_window(const Delivery* delivery) {
  static const wchar_t* class_name = L"BalcoraSingleInstanceHandOver";
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = hand_over_window_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = class_name;
  RegisterClassW(&window_class);  // a second registration fails harmlessly
  HWND window = CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(delivery));
  return window;
}

HANDLE create_pipe_instance(const std::wstring& pipe, bool first, SECURITY_ATTRIBUTES* security) {
  const DWORD mode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
  return CreateNamedPipeW(pipe.c_str(), mode, PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                          pipe_buffer_bytes, pipe_buffer_bytes, 0, security);
}

}  // namespace

struct SingleInstance::Listener {
  Handle mutex;
  std::filesystem::path pipe_path;
  std::wstring pipe;
  Owner owner;
  std::unique_ptr<UserOnlySecurity> security;
  Handle first_instance;
  Delivery delivery;
  HWND window = nullptr;
  Handle stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  DWORD timeout_ms = 2000;
  std::thread server;

  ~Listener() {
    SetEvent(stop.get());
    if (server.joinable()) server.join();
    if (window) DestroyWindow(window);
  }

  // One later start at a time: check who it is, read its hand-over, post it to the window,
  // acknowledge.
  void serve() {
    Handle instance = std::move(first_instance);
    while (WaitForSingleObject(stop.get(), 0) == WAIT_TIMEOUT) {
      if (!instance) instance = Handle(create_pipe_instance(pipe, false, security->get()));
      if (!instance) {
        warn_with(delivery.warn, "single instance: the pipe cannot take more starts: " + error_text(GetLastError()));
        return;
      }
      Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
      OVERLAPPED overlapped{};
      overlapped.hEvent = event.get();
      DWORD ignored = 0;
      const BOOL connected = ConnectNamedPipe(instance.get(), &overlapped);
      if (connected || GetLastError() == ERROR_PIPE_CONNECTED ||
          finish(instance.get(), overlapped, connected, INFINITE, stop.get(), ignored)) {
        serve_client(instance.get());
      }
      DisconnectNamedPipe(instance.get());
    }
  }

  void serve_client(HANDLE instance) {
    ULONG client = 0;
    const auto client_owner = GetNamedPipeClientProcessId(instance, &client) ? owner_of_process(client) : std::nullopt;
    if (!client_owner || !(*client_owner == owner)) {
      warn_with(delivery.warn, "single instance: refused a hand-over from process " + std::to_string(client) +
                                   ", which is not this user's in this session");
      return;
    }
    auto hand_over = read_hand_over(instance);
    if (!hand_over) return;
    auto* posted = new HandOver(std::move(*hand_over));
    if (!PostMessageW(window, hand_over_message, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
    write_all(instance, acknowledgement, timeout_ms, stop.get());
    FlushFileBuffers(instance);
  }

  std::optional<HandOver> read_hand_over(HANDLE instance) {
    Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    MessageReader reader;
    char buffer[4096];
    for (;;) {
      OVERLAPPED overlapped{};
      overlapped.hEvent = event.get();
      DWORD read = 0;
      if (!finish(instance, overlapped, ReadFile(instance, buffer, sizeof buffer, nullptr, &overlapped), timeout_ms,
                  stop.get(), read) ||
          read == 0) {
        return std::nullopt;
      }
      switch (reader.add(std::string_view(buffer, read))) {
        case MessageReader::State::incomplete:
          continue;
        case MessageReader::State::too_long:
          return std::nullopt;
        case MessageReader::State::complete:
          return reader.hand_over();
      }
    }
  }
};

SingleInstance::SingleInstance(std::unique_ptr<Listener> listener) : listener_(std::move(listener)) {}
SingleInstance::SingleInstance(SingleInstance&&) noexcept = default;
SingleInstance& SingleInstance::operator=(SingleInstance&&) noexcept = default;
SingleInstance::~SingleInstance() = default;
const std::filesystem::path& SingleInstance::socket_path() const { return listener_->pipe_path; }

namespace {

// Hands this start over to the primary once its server is this user's in this session.
ClaimResult hand_over_to_primary(const std::wstring& pipe, const Owner& owner, const HandOver& hand_over,
                                 DWORD timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  Handle connection;
  // The primary may hold the mutex a moment before its pipe exists, or be serving another start.
  while (!connection) {
    connection = Handle(CreateFileW(pipe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (connection) break;
    const DWORD error = GetLastError();
    if (std::chrono::steady_clock::now() >= deadline) {
      // The mutex is held but nobody serves the pipe: rather a second window than a start that
      // does nothing.
      return ClaimError{"the running instance does not answer on its pipe: " + error_text(error)};
    }
    if (error == ERROR_PIPE_BUSY) {
      WaitNamedPipeW(pipe.c_str(), 100);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ULONG server = 0;
  const auto server_owner = GetNamedPipeServerProcessId(connection.get(), &server) ? owner_of_process(server)
                                                                                   : std::nullopt;
  if (!server_owner || !(*server_owner == owner)) {
    return ClaimError{"the instance pipe is held by process " + std::to_string(server) +
                      ", which is not this user's in this session: nothing is handed over to it"};
  }
  // Windows lets the process the user just started bring a window forward, not the primary,
  // which has been in the background: this start hands that right on with the hand-over.
  AllowSetForegroundWindow(server);
  if (!write_all(connection.get(), encode_hand_over(hand_over), timeout_ms, nullptr)) {
    return AnotherInstanceRunning{false};
  }
  Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::string answer;
  char buffer[16];
  while (answer.find('\n') == std::string::npos && answer.size() < sizeof buffer) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    DWORD read = 0;
    if (!finish(connection.get(), overlapped, ReadFile(connection.get(), buffer, sizeof buffer, nullptr, &overlapped),
                timeout_ms, nullptr, read) ||
        read == 0) {
      break;
    }
    answer.append(buffer, read);
  }
  return AnotherInstanceRunning{is_acknowledgement(answer)};
}

}  // namespace

ClaimResult claim(Options options) {
  if (!valid_app_id(options.app_id)) return ClaimError{"invalid application identifier: " + options.app_id};
  const auto owner = this_process_owner();
  if (!owner) return ClaimError{"cannot tell this process's user and session: " + error_text(GetLastError())};
  const std::wstring stem = object_stem(options.app_id, *owner);
  const std::wstring pipe = L"\\\\.\\pipe\\" + stem;
  const DWORD timeout_ms = options.acknowledgement_timeout_seconds * 1000;
  auto security = std::make_unique<UserOnlySecurity>(*owner);
  if (!security->get()) return ClaimError{"cannot make the instance's security: " + error_text(GetLastError())};

  Handle mutex(CreateMutexW(security->get(), FALSE, (L"Local\\" + stem).c_str()));
  if (!mutex) return ClaimError{"cannot create the instance mutex: " + error_text(GetLastError())};
  if (GetLastError() == ERROR_ALREADY_EXISTS) return hand_over_to_primary(pipe, *owner, options.this_start, timeout_ms);

  // The first instance of the pipe, made now so that a name someone else holds is known at once;
  // the mutex goes with this function's end then, so later starts do not hand over to that holder.
  // A name that exists is held (waiting for it connects nobody); FILE_FLAG_FIRST_PIPE_INSTANCE
  // closes the moment between the look and the making where the system honours it.
  const auto held = [&pipe](const std::string& why) {
    return ClaimError{"the instance pipe " + platform::win32::narrow_lossy(pipe.c_str()) +
                      " is held by another process (" + why +
                      "): this start runs without the protection and no later start hands over to it"};
  };
  if (WaitNamedPipeW(pipe.c_str(), 1) || GetLastError() != ERROR_FILE_NOT_FOUND) return held("it exists already");
  Handle first(create_pipe_instance(pipe, true, security->get()));
  if (!first) return held(error_text(GetLastError()));

  auto listener = std::make_unique<SingleInstance::Listener>();
  listener->mutex = std::move(mutex);
  listener->pipe = pipe;
  listener->pipe_path = std::filesystem::path(pipe);
  listener->owner = *owner;
  listener->security = std::move(security);
  listener->first_instance = std::move(first);
  listener->delivery = Delivery{std::move(options.on_hand_over), std::move(options.warn)};
  listener->timeout_ms = timeout_ms;
  listener->window = make_hand_over_window(&listener->delivery);
  if (!listener->window) return ClaimError{"cannot create the hand-over window: " + error_text(GetLastError())};
  listener->server = std::thread([raw = listener.get()] { raw->serve(); });
  return SingleInstance(std::move(listener));
}

std::filesystem::path socket_path_for(const std::filesystem::path&, std::string_view app_id) {
  const auto owner = this_process_owner();
  return owner ? std::filesystem::path(L"\\\\.\\pipe\\" + object_stem(app_id, *owner)) : std::filesystem::path();
}

std::filesystem::path lock_path_for(const std::filesystem::path&, std::string_view app_id) {
  const auto owner = this_process_owner();
  return owner ? std::filesystem::path(L"Local\\" + object_stem(app_id, *owner)) : std::filesystem::path();
}

}  // namespace balcora::single_instance
