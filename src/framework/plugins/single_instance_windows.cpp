// One running instance per user and application identifier on Windows.
//
// The primary holds a named mutex of the user's session, "Local\<id>.<user>.instance", for its
// whole life; the system drops it when the process ends, however it ends, so nothing stale is
// left. A later start that finds the mutex taken hands its arguments and working folder over
// through the named pipe "\\.\pipe\<id>.<user>.instance", served by a thread of the primary,
// waits (with a limit) for the acknowledgement and ends. The primary's thread never runs the
// callback itself: it posts the hand-over to a message-only window of the thread that claimed,
// so the callback runs there, in that thread's message loop.

#include "framework/plugins/single_instance.h"

#include <windows.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

namespace balcora::single_instance {
namespace {

constexpr UINT hand_over_message = WM_APP + 1;
constexpr DWORD pipe_buffer_bytes = 64 * 1024;
constexpr std::size_t largest_hand_over = 1024 * 1024;

std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
  return out;
}

std::wstring user_name() {
  wchar_t name[257] = {};
  DWORD length = 257;
  return GetUserNameW(name, &length) ? std::wstring(name) : std::wstring(L"user");
}

std::wstring object_stem(std::string_view app_id) { return wide(app_id) + L"." + user_name() + L".instance"; }
std::wstring mutex_name(std::string_view app_id) { return L"Local\\" + object_stem(app_id); }
std::wstring pipe_name(std::string_view app_id) { return L"\\\\.\\pipe\\" + object_stem(app_id); }

struct Handle {
  HANDLE value = nullptr;
  Handle() = default;
  explicit Handle(HANDLE h) : value(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      if (value) CloseHandle(value);
      value = std::exchange(other.value, nullptr);
    }
    return *this;
  }
  ~Handle() {
    if (value) CloseHandle(value);
  }
  explicit operator bool() const { return value != nullptr; }
};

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

std::string encode(const HandOver& hand_over) {
  return nlohmann::json{{"arguments", hand_over.arguments}, {"working_folder", hand_over.working_folder}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<HandOver> decode(std::string_view text) {
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  HandOver hand_over;
  const auto arguments = document.find("arguments");
  if (arguments != document.end() && arguments->is_array()) {
    for (const auto& argument : *arguments) {
      if (argument.is_string()) hand_over.arguments.push_back(argument.get<std::string>());
    }
  }
  const auto folder = document.find("working_folder");
  if (folder != document.end() && folder->is_string()) hand_over.working_folder = folder->get<std::string>();
  return hand_over;
}

LRESULT CALLBACK hand_over_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != hand_over_message) return DefWindowProcW(window, message, wparam, lparam);
  std::unique_ptr<HandOver> hand_over(reinterpret_cast<HandOver*>(lparam));
  const auto* callback = reinterpret_cast<const HandOverCallback*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (callback && *callback) (*callback)(*hand_over);
  return 0;
}

HWND make_hand_over_window(const HandOverCallback* callback) {
  static const wchar_t* class_name = L"BalcoraSingleInstanceHandOver";
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = hand_over_window_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = class_name;
  RegisterClassW(&window_class);  // a second registration fails harmlessly
  HWND window = CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(callback));
  return window;
}

}  // namespace

struct SingleInstance::Listener {
  Handle mutex;
  std::filesystem::path pipe_path;
  std::wstring pipe;
  HandOverCallback callback;
  HWND window = nullptr;
  Handle stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  DWORD timeout_ms = 2000;
  std::thread server;

  ~Listener() {
    SetEvent(stop.value);
    if (server.joinable()) server.join();
    if (window) DestroyWindow(window);
  }

  // One later start at a time: read its hand-over, post it to the window, acknowledge.
  void serve() {
    for (bool first = true; WaitForSingleObject(stop.value, 0) == WAIT_TIMEOUT; first = false) {
      const DWORD mode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
      Handle instance(CreateNamedPipeW(pipe.c_str(), mode, PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                       pipe_buffer_bytes, pipe_buffer_bytes, 0, nullptr));
      if (!instance) return;
      Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
      OVERLAPPED overlapped{};
      overlapped.hEvent = event.value;
      DWORD ignored = 0;
      const BOOL connected = ConnectNamedPipe(instance.value, &overlapped);
      if (!connected && GetLastError() != ERROR_PIPE_CONNECTED &&
          !finish(instance.value, overlapped, connected, INFINITE, stop.value, ignored)) {
        continue;
      }
      if (auto hand_over = read_hand_over(instance.value)) {
        auto* posted = new HandOver(std::move(*hand_over));
        if (!PostMessageW(window, hand_over_message, 0, reinterpret_cast<LPARAM>(posted))) delete posted;
        ResetEvent(event.value);
        overlapped = OVERLAPPED{};
        overlapped.hEvent = event.value;
        const char acknowledgement = '1';
        DWORD written = 0;
        finish(instance.value, overlapped, WriteFile(instance.value, &acknowledgement, 1, nullptr, &overlapped),
               timeout_ms, stop.value, written);
        FlushFileBuffers(instance.value);
      }
      DisconnectNamedPipe(instance.value);
    }
  }

  // The hand-over ends when the later start closes its writing half... or sends a line feed.
  std::optional<HandOver> read_hand_over(HANDLE instance) {
    Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::string text;
    char buffer[4096];
    while (text.size() < largest_hand_over) {
      OVERLAPPED overlapped{};
      overlapped.hEvent = event.value;
      DWORD read = 0;
      if (!finish(instance, overlapped, ReadFile(instance, buffer, sizeof buffer, nullptr, &overlapped), timeout_ms,
                  stop.value, read) ||
          read == 0) {
        return std::nullopt;
      }
      text.append(buffer, read);
      if (const auto end = text.find('\n'); end != std::string::npos) return decode(std::string_view(text).substr(0, end));
    }
    return std::nullopt;
  }
};

SingleInstance::SingleInstance(std::unique_ptr<Listener> listener) : listener_(std::move(listener)) {}
SingleInstance::SingleInstance(SingleInstance&&) noexcept = default;
SingleInstance& SingleInstance::operator=(SingleInstance&&) noexcept = default;
SingleInstance::~SingleInstance() = default;
const std::filesystem::path& SingleInstance::socket_path() const { return listener_->pipe_path; }

namespace {

// Sends this start's hand-over to the primary; true when it acknowledged in time.
bool hand_over_to_primary(const std::wstring& pipe, const HandOver& hand_over, DWORD timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  Handle connection;
  // The primary may hold the mutex a moment before its pipe exists, or be serving another start.
  while (!connection) {
    connection = Handle(CreateFileW(pipe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OVERLAPPED, nullptr));
    if (connection) break;
    const DWORD error = GetLastError();
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (error == ERROR_PIPE_BUSY) {
      WaitNamedPipeW(pipe.c_str(), 100);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Windows lets the process the user just started bring a window forward, not the primary,
  // which has been in the background: this start hands that right on with the hand-over.
  ULONG primary = 0;
  if (GetNamedPipeServerProcessId(connection.value, &primary)) AllowSetForegroundWindow(primary);
  Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const std::string message = encode(hand_over) + "\n";
  OVERLAPPED overlapped{};
  overlapped.hEvent = event.value;
  DWORD transferred = 0;
  if (!finish(connection.value, overlapped,
              WriteFile(connection.value, message.data(), static_cast<DWORD>(message.size()), nullptr, &overlapped),
              timeout_ms, nullptr, transferred)) {
    return false;
  }
  ResetEvent(event.value);
  overlapped = OVERLAPPED{};
  overlapped.hEvent = event.value;
  char acknowledgement = 0;
  return finish(connection.value, overlapped, ReadFile(connection.value, &acknowledgement, 1, nullptr, &overlapped),
                timeout_ms, nullptr, transferred) &&
         transferred == 1 && acknowledgement == '1';
}

}  // namespace

ClaimResult claim(Options options) {
  if (options.app_id.empty() || options.app_id.find_first_of("\\/") != std::string::npos) {
    return ClaimError{"invalid application identifier: " + options.app_id};
  }
  const DWORD timeout_ms = options.acknowledgement_timeout_seconds * 1000;
  Handle mutex(CreateMutexW(nullptr, FALSE, mutex_name(options.app_id).c_str()));
  if (!mutex) return ClaimError{"cannot create the instance mutex: error " + std::to_string(GetLastError())};
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    return AnotherInstanceRunning{hand_over_to_primary(pipe_name(options.app_id), options.this_start, timeout_ms)};
  }

  auto listener = std::make_unique<SingleInstance::Listener>();
  listener->mutex.value = std::exchange(mutex.value, nullptr);
  listener->pipe = pipe_name(options.app_id);
  listener->pipe_path = std::filesystem::path(listener->pipe);
  listener->callback = std::move(options.on_hand_over);
  listener->timeout_ms = timeout_ms;
  listener->window = make_hand_over_window(&listener->callback);
  if (!listener->window) return ClaimError{"cannot create the hand-over window: error " + std::to_string(GetLastError())};
  listener->server = std::thread([raw = listener.get()] { raw->serve(); });
  return SingleInstance(std::move(listener));
}

std::filesystem::path socket_path_for(const std::filesystem::path&, std::string_view app_id) {
  return std::filesystem::path(pipe_name(app_id));
}

std::filesystem::path lock_path_for(const std::filesystem::path&, std::string_view app_id) {
  return std::filesystem::path(mutex_name(app_id));
}

}  // namespace balcora::single_instance
