#pragma once
// The update manifest (latest.json) that the update server publishes:
//   { "version": "0.3.0", "notes": "...", "pub_date": "2025-01-31T12:00:00Z",
//     "platforms": { "linux-x86_64": { "url": "https://.../pkg.zip", "signature": "<base64>" } } }

#include "framework/command.h"
#include "framework/plugins/updater_result.h"
#include "framework/plugins/updater_version.h"

#include <optional>
#include <string>
#include <string_view>

namespace balcora::framework::updater {

struct UpdateManifest {
  SemVer version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;  // RFC 3339, as published
  std::string url;                      // of this platform's package; https
  std::string signature;                // base64 of the package's minisign signature file
  Json raw;                             // the whole manifest, for the page
};

// Parses the manifest and picks the package of `platform` ("linux-x86_64"). Every error names
// what is wrong, so a broken release is diagnosed from the log alone.
Result<UpdateManifest> parse_manifest(std::string_view json_text, std::string_view platform);

// "2025-01-31T12:00:00Z", "2025-01-31T12:00:00.5-03:00": the date-time of RFC 3339.
bool is_rfc3339_date_time(std::string_view text);

}  // namespace balcora::framework::updater
