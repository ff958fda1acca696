#pragma once
// What the updater is told: the configuration's updater entry, and the test-only overrides.

#include "framework/plugins/updater_result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace balcora::framework::updater {

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // manifest URLs; the first is asked
  std::string pubkey;                  // base64 of the minisign public key file
  bool require_signed_version = false;
};

// The configuration's "updater" entry: { endpoints, pubkey, requireSignedVersion, windows }.
Result<UpdaterSettings> parse_updater_settings(const nlohmann::json& entry);

// Where the end-to-end tests point the updater: a loopback server, a test certificate
// authority and a copy of the executable to replace.
struct TestOverrides {
  std::optional<std::string> endpoint;
  std::optional<std::string> ca_bundle;
  std::optional<std::filesystem::path> install_path;
};

inline constexpr const char* endpoint_variable = "BALCORA_TEST_UPDATER_ENDPOINT";
inline constexpr const char* ca_bundle_variable = "BALCORA_TEST_UPDATER_CA_BUNDLE";
inline constexpr const char* install_path_variable = "BALCORA_TEST_UPDATER_INSTALL_PATH";

using EnvironmentLookup = std::function<const char*(const char* name)>;

// The overrides are honoured only when the shell runs under the test driver and the test
// environment asks for it (BALCORA_ALLOW_AUTOMATION=1 together with WebKitWebDriver's
// WEBKIT_INSPECTOR_SERVER, the gate the window's automation uses); otherwise none, whatever the
// environment holds, so nobody can point an installed shell at another server or key.
TestOverrides read_test_overrides(const EnvironmentLookup& environment);

}  // namespace balcora::framework::updater
