// Fetching the manifest and the package on Windows: WinHTTP, with the system's certificate
// checks (always on), redirects followed only to HTTPS and at most five of them.

#include "framework/plugins/updater_https.h"

#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <winhttp.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace balcora::framework::updater {
namespace {

using platform::win32::InternetHandle;

// WinHTTP's time-outs are the stall's: every wait for the server is bounded by it once connected.
std::string failure_text(DWORD code, const HttpsOptions& options) {
  if (code == ERROR_WINHTTP_REDIRECT_FAILED) return std::string(https_policy::redirect_refused_reason);
  if (code == ERROR_WINHTTP_TIMEOUT) return https_policy::stalled_reason(options.stall_ms);
  // WinHTTP's own codes have their texts in its module, the rest in the system's table.
  platform::win32::LocalMemory<wchar_t> buffer;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                          FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      GetModuleHandleW(L"winhttp.dll"), code, 0,
                                      reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
  std::string text;
  if (length > 0 && buffer) {
    std::wstring wide(buffer.get(), length);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) wide.pop_back();
    text = platform::win32::narrow_lossy(wide.c_str());
  }
  return text.empty() ? "WinHTTP error " + std::to_string(code) : text;
}

std::optional<std::uint64_t> content_length(HINTERNET request) {
  wchar_t text[32] = {};
  DWORD size = sizeof text;
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                           WINHTTP_NO_HEADER_INDEX)) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const wchar_t* c = text; *c != L'\0'; ++c) {
    if (*c < L'0' || *c > L'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(*c - L'0');
  }
  return value;
}

// The request once sent: its answer's status, size and body. Answers why it failed, or nothing.
std::optional<std::string> receive(HINTERNET request, const HttpsOptions& options, const StreamEvents& events) {
  if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(request, nullptr)) {
    return failure_text(GetLastError(), options);
  }

  DWORD status = 0;
  DWORD status_size = sizeof status;
  WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                      &status, &status_size, WINHTTP_NO_HEADER_INDEX);
  if (status < 200 || status > 299) return https_policy::status_reason(static_cast<long>(status));

  const auto announced = content_length(request);
  if (options.max_bytes && announced && *announced > options.max_bytes) {
    return https_policy::too_large_reason(options.max_bytes);
  }
  if (events.started) events.started(announced);

  std::size_t received = 0;
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    DWORD read = 0;
    if (!WinHttpReadData(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read)) {
      return failure_text(GetLastError(), options);
    }
    if (read == 0) return std::nullopt;
      received += read;
    if (options.max_bytes && received > options.max_bytes) return https_policy::too_large_reason(options.max_bytes);
    if (events.chunk) events.chunk(std::string_view(buffer.data(), read));
  }
}

// The whole transfer with WinHTTP's blocking calls; why it failed, or nothing.
std::optional<std::string> transfer(const std::string& url, const HttpsOptions& options, const StreamEvents& events) {
  std::wstring wide_url = platform::win32::wide(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(wide_url.c_str(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTPS) {
    return std::string("not a valid https URL");
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

  const std::wstring agent = platform::win32::wide(options.user_agent);
  InternetHandle session(WinHttpOpen(agent.empty() ? nullptr : agent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                     WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) session.reset(WinHttpOpen(agent.empty() ? nullptr : agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                          WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) return failure_text(GetLastError(), options);
  const int stall_ms = options.stall_ms > 0 ? static_cast<int>(options.stall_ms) : 0;  // 0: WinHTTP waits for ever
  WinHttpSetTimeouts(session.get(), static_cast<int>(https_policy::connect_timeout_ms),
                     static_cast<int>(https_policy::connect_timeout_ms), stall_ms, stall_ms);
  DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
  WinHttpSetOption(session.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
  DWORD redirects = static_cast<DWORD>(https_policy::most_redirects);
  WinHttpSetOption(session.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof redirects);

  InternetHandle connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) return failure_text(GetLastError(), options);
  InternetHandle request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                            WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
  if (!request) return failure_text(GetLastError(), options);

  return receive(request.get(), options, events);
}

// What the waiting caller and the transfer's thread share. The caller's events are called only
// under the lock and only while the caller still waits, so a transfer it gave up on never
// touches what the caller owned.
struct SharedTransfer {
  std::mutex mutex;
  std::condition_variable changed;
  std::chrono::steady_clock::time_point last_heard = std::chrono::steady_clock::now();
  bool done = false;
  bool given_up = false;
  std::optional<std::string> error;
};

}  // namespace

void https_global_init() {}

// WinHTTP's own time-outs do not bound every wait (under Wine the TLS handshake with a server that
// never answers waits for ever, and closing the handle from another thread does not end it), so
// the transfer runs on a thread of its own and the caller waits for it within the policy's
// bounds: nothing received for the stall time, the whole time-out, or the program ending ends
// the wait with its reason. A transfer given up on is left to end by itself.
std::optional<std::string> https_stream(const std::string& url, const HttpsOptions& options,
                                        const StreamEvents& events) {
  if (!https_policy::is_https(url)) return https_policy::not_https_text(url);
  const auto failed = [&url](std::string_view reason) { return https_policy::fetch_failed_text(url, reason); };
  if (options.ca_bundle) return failed("a certificate bundle of its own is not taken here: WinHTTP trusts the system's");

  auto shared = std::make_shared<SharedTransfer>();
  StreamEvents relayed;
  relayed.started = [shared, &events](std::optional<std::uint64_t> length) {
    std::lock_guard lock(shared->mutex);
    if (shared->given_up) return;
    shared->last_heard = std::chrono::steady_clock::now();
    if (events.started) events.started(length);
  };
  relayed.chunk = [shared, &events](std::string_view chunk) {
    std::lock_guard lock(shared->mutex);
    if (shared->given_up) return;
    shared->last_heard = std::chrono::steady_clock::now();
    if (events.chunk) events.chunk(chunk);
  };
  HttpsOptions own = options;
  own.cancelled = nullptr;  // the caller's flag may be gone by the time a given-up transfer ends
  std::thread([shared, url, own, relayed = std::move(relayed)] {
    auto error = transfer(url, own, relayed);
    std::lock_guard lock(shared->mutex);
    shared->error = std::move(error);
    shared->done = true;
    shared->changed.notify_all();
  }).detach();

  const auto begun = std::chrono::steady_clock::now();
  std::unique_lock lock(shared->mutex);
  while (!shared->done) {
    const auto now = std::chrono::steady_clock::now();
    std::optional<std::string> reason;
    if (options.cancelled && options.cancelled->load()) {
      reason = std::string(https_policy::cancelled_reason);
    } else if (options.stall_ms > 0 && now - shared->last_heard >= std::chrono::milliseconds(options.stall_ms)) {
      reason = https_policy::stalled_reason(options.stall_ms);
    } else if (options.timeout_ms > 0 && now - begun >= std::chrono::milliseconds(options.timeout_ms)) {
      reason = https_policy::too_long_reason(options.timeout_ms);
    }
    if (reason) {
      shared->given_up = true;
      return failed(*reason);
    }
    shared->changed.wait_for(lock, std::chrono::milliseconds(100));
  }
  if (shared->error) return failed(*shared->error);
  return std::nullopt;
}

}  // namespace balcora::framework::updater
