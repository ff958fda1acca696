#pragma once
// How the updater reaches its server, whatever library carries the transfer (libcurl on Linux,
// WinHTTP on Windows): https only, at most five redirects and each to https, the time limits, and
// the texts every failure is told in. Both transfers read their numbers and words from here.

#include <string>
#include <string_view>

namespace balcora::framework::updater::https_policy {

inline constexpr long connect_timeout_ms = 30'000;
// A transfer that receives nothing for this long ends, the package download included: a server
// that stops sending must not keep the download waiting for ever.
inline constexpr long stall_timeout_ms = 60'000;
inline constexpr long most_redirects = 5;

inline bool is_https(std::string_view url) { return url.starts_with("https://"); }

inline std::string not_https_text(std::string_view url) {
  return "the update server must be reached over https: " + std::string(url);
}

// Every failure of a transfer that was tried: the address and why.
inline std::string fetch_failed_text(std::string_view url, std::string_view reason) {
  return "could not fetch " + std::string(url) + ": " + std::string(reason);
}

inline constexpr std::string_view redirect_refused_reason = "a redirect to a URL other than https was refused";
inline constexpr std::string_view cancelled_reason = "cancelled";

inline std::string status_reason(long status) { return "The requested URL returned error: " + std::to_string(status); }

inline std::string too_large_reason(std::size_t max_bytes) {
  return "the answer is larger than " + std::to_string(max_bytes) + " bytes";
}

inline std::string too_long_reason(long timeout_ms) {
  return "the transfer took longer than " + std::to_string(timeout_ms) + " ms";
}

inline std::string stalled_reason(long stall_ms) {
  return "the server sent nothing for " + std::to_string(stall_ms) + " ms";
}

}  // namespace balcora::framework::updater::https_policy
