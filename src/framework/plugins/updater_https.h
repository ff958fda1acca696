#pragma once
// Fetching the manifest and the package: HTTPS only, the system's trust store, the server's
// certificate and name always checked, redirects followed only to HTTPS (the policy's numbers and
// texts: updater_https_policy.h).

#include "framework/plugins/updater_https_policy.h"
#include "framework/plugins/updater_result.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace balcora::framework::updater {

struct HttpsOptions {
  std::string user_agent;
  // A certificate bundle to trust instead of the system's; only the test set-up gives one.
  std::optional<std::string> ca_bundle;
  long timeout_ms = 0;  // the whole transfer; 0 = no limit (a stalled transfer still ends)
  std::size_t max_bytes = 0;
  const std::atomic<bool>* cancelled = nullptr;  // set when the program ends mid-transfer
  long stall_ms = https_policy::stall_timeout_ms;  // nothing received for this long ends the transfer
};

struct StreamEvents {
  // Once, before the first chunk: the announced size, when the server gave one.
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  std::function<void(std::string_view chunk)> chunk;
};

// Prepares the transfer library; once, on the main thread, before any worker fetches.
void https_global_init();

// Streams the body of a successful (2xx) answer; answers the error text, or nothing.
std::optional<std::string> https_stream(const std::string& url, const HttpsOptions& options,
                                        const StreamEvents& events);

// The whole body as text.
Result<std::string> https_get(const std::string& url, const HttpsOptions& options);

}  // namespace balcora::framework::updater
