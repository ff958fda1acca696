/*
 * Streams one https download through libcurl, whose functions are looked up at run time and kept
 * in a table. A call opens the library, sets up one easy handle and blocks in perform, while
 * libcurl calls back on the same thread with body bytes and progress ticks. Both callbacks share
 * one Transfer record, which counts bytes, remembers when the last ones came and keeps the reason
 * when a callback ends the transfer. After perform returns, that record and libcurl's code
 * together decide the error text.
 */
#include "framework/plugins/updater_https.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <variant>

#include "platform/library_on_demand.h"

namespace balcora::framework::updater {
namespace {

// The functions of libcurl that a transfer calls. libcurl is opened when the first update is looked
// for (see library_on_demand.h): with it come the TLS libraries, which the sign-in page, before
// any update is looked for, does not need.
struct Curl {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  // Variadic, so the compiler converts nothing: numbers must be passed as long (1L, not 1) and
  // strings as plain char pointers.
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_strerror) easy_strerror;
};

// Holds either the function table or the text saying why the library could not be used, so callers
// must test which before calling anything.
std::variant<Curl, std::string> open_curl() {
  platform::LibraryOnDemand library("libcurl.so.4");
  const Curl curl{
      BALCORA_LIBRARY_FUNCTION(library, curl_global_init),  BALCORA_LIBRARY_FUNCTION(library, curl_easy_init),
      BALCORA_LIBRARY_FUNCTION(library, curl_easy_cleanup), BALCORA_LIBRARY_FUNCTION(library, curl_easy_setopt),
      BALCORA_LIBRARY_FUNCTION(library, curl_easy_getinfo), BALCORA_LIBRARY_FUNCTION(library, curl_easy_perform),
      BALCORA_LIBRARY_FUNCTION(library, curl_easy_strerror),
  };
  if (!library.ok()) return "updates need libcurl: " + library.error();
  return curl;
}

// Keeps a pointer to the table, which must therefore outlive the handle.
struct EasyCleanup {
  const Curl* curl;
  void operator()(CURL* handle) const { curl->easy_cleanup(handle); }
};

struct Transfer {
  const Curl& curl;
  CURL* handle;
  const HttpsOptions& options;
  const StreamEvents& events;
  bool started = false;
  std::optional<std::uint64_t> announced;
  std::size_t received = 0;
  std::chrono::steady_clock::time_point last_received = std::chrono::steady_clock::now();
  std::string refusal;  // why a callback ended the transfer

  // Reports the size once, however many chunks follow. A length of -1 means the server announced
  // none, and the caller then gets an empty optional.
  void start() {
    if (started) return;
    started = true;
    curl_off_t length = -1;
    if (curl.easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      announced = static_cast<std::uint64_t>(length);
    }
    if (events.started) events.started(announced);
  }

  // A limit of 0 means no limit. With a limit of 1000, an announced 5000 is refused at the first
  // chunk, even if that chunk has only 100 bytes.
  bool too_large() const {
    if (!options.max_bytes) return false;
    return received > options.max_bytes || (announced && *announced > options.max_bytes);
  }
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  transfer.start();
  transfer.received += bytes;
  transfer.last_received = std::chrono::steady_clock::now();
  // An announced size above the limit ends the transfer before anything is kept.
  if (transfer.too_large()) {
    transfer.refusal = https_policy::too_large_reason(transfer.options.max_bytes);
    // Taking fewer bytes than were offered makes libcurl fail the transfer.
    return 0;
  }
  if (transfer.events.chunk) transfer.events.chunk(std::string_view(data, bytes));
  return bytes;
}

// Called about once a second even while nothing arrives, so a stall is seen within a second of
// its limit, from the start of the transfer (a server that never answers) to its last byte.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  // A non-zero answer aborts the transfer. The refusal stays empty here, which is how a
  // cancellation is later told from a stall.
  if (transfer.options.cancelled && transfer.options.cancelled->load()) return 1;
  const auto quiet = std::chrono::steady_clock::now() - transfer.last_received;
  if (transfer.options.stall_ms > 0 && quiet >= std::chrono::milliseconds(transfer.options.stall_ms)) {
    transfer.refusal = https_policy::stalled_reason(transfer.options.stall_ms);
    return 1;
  }
  return 0;
}

}  // namespace

// A library that cannot be opened is passed over here; https_stream opens it again and returns the
// error text.
void https_global_init() {
  auto opened = open_curl();
  if (auto* curl = std::get_if<Curl>(&opened)) curl->global_init(CURL_GLOBAL_DEFAULT);
}

std::optional<std::string> https_stream(const std::string& url, const HttpsOptions& options,
                                        const StreamEvents& events) {
  if (!https_policy::is_https(url)) return https_policy::not_https_text(url);
  auto opened = open_curl();
  if (auto* error = std::get_if<std::string>(&opened)) return *error;
  const Curl& curl = std::get<Curl>(opened);
  std::unique_ptr<CURL, EasyCleanup> handle(curl.easy_init(), EasyCleanup{&curl});
  if (!handle) return std::string("the transfer library could not start");
  CURL* h = handle.get();
  // The stall clock starts here and only body bytes reset it, so name lookup, connecting,
  // redirects and headers all count as silence.
  Transfer transfer{curl, h, options, events, false, std::nullopt, 0, std::chrono::steady_clock::now(), {}};
  char detail[CURL_ERROR_SIZE] = {};

  curl.easy_setopt(h, CURLOPT_URL, url.c_str());
  curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(h, CURLOPT_MAXREDIRS, https_policy::most_redirects);
  curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (options.ca_bundle) {
    curl.easy_setopt(h, CURLOPT_CAINFO, options.ca_bundle->c_str());
    // Clears the default certificate directory, so that only the given bundle is trusted.
    curl.easy_setopt(h, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  // Makes a status of 400 or above an error instead of handing its page to the caller as the body.
  curl.easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // workers must not take signals for timeouts
  curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, https_policy::connect_timeout_ms);
  if (options.timeout_ms > 0) curl.easy_setopt(h, CURLOPT_TIMEOUT_MS, options.timeout_ms);
  if (!options.user_agent.empty()) curl.easy_setopt(h, CURLOPT_USERAGENT, options.user_agent.c_str());
  curl.easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
  curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl.easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl.easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  // Without this libcurl never calls on_progress, and neither cancelling nor the stall limit would
  // work.
  curl.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

  const auto begun = std::chrono::steady_clock::now();
  const CURLcode code = curl.easy_perform(h);
  if (code == CURLE_OK) {
    transfer.start();  // an empty body still starts (and ends) the download
    return std::nullopt;
  }
  std::string reason;
  // Must come first: a stall also ends with the aborted-by-callback code and would otherwise read
  // as "cancelled".
  if (!transfer.refusal.empty()) {
    reason = transfer.refusal;
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    reason = https_policy::redirect_refused_reason;
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    // The connect limit gives the same code, so the elapsed time decides: with a limit of 120000
    // ms, a connection given up after 30000 ms gets libcurl's own text.
    reason = https_policy::cancelled_reason;
  } else if (code == CURLE_OPERATION_TIMEDOUT && options.timeout_ms > 0 &&
             std::chrono::steady_clock::now() - begun >= std::chrono::milliseconds(options.timeout_ms)) {
    reason = https_policy::too_long_reason(options.timeout_ms);
  } else {
    reason = detail[0] ? detail : curl.easy_strerror(code);
  }
  return https_policy::fetch_failed_text(url, reason);
}

}  // namespace balcora::framework::updater
