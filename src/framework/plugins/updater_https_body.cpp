// The whole body of an answer, on top of each system's streaming transfer.

#include "framework/plugins/updater_https.h"

namespace balcora::framework::updater {

Result<std::string> https_get(const std::string& url, const HttpsOptions& options) {
  std::string body;
  StreamEvents events;
  events.chunk = [&](std::string_view chunk) { body.append(chunk); };
  if (auto error = https_stream(url, options, events)) return Result<std::string>::failure(std::move(*error));
  return Result<std::string>::success(std::move(body));
}

}  // namespace balcora::framework::updater
