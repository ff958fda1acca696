/*
 * Turns the updater's JSON entry into typed settings, and reads the test overrides from an
 * environment lookup passed in by the caller. Parsing stops at the first problem and returns its
 * text, so settings come back only when every check has passed. The overrides have no error path:
 * whatever is not allowed or not set is simply absent.
 */
#include "framework/plugins/updater_settings.h"

#include <string_view>

namespace balcora::framework::updater {

Result<UpdaterSettings> parse_updater_settings(const nlohmann::json& entry) {
  using Out = Result<UpdaterSettings>;
  if (!entry.is_object()) return Out::failure("the updater configuration is not an object");
  UpdaterSettings settings;
  const auto endpoints = entry.find("endpoints");
  // A missing key, a value of another type and an empty list all give the same message, so a
  // successful result has at least one endpoint.
  if (endpoints == entry.end() || !endpoints->is_array() || endpoints->empty()) {
    return Out::failure("the updater configuration has no endpoints");
  }
  for (const auto& endpoint : *endpoints) {
    if (!endpoint.is_string()) return Out::failure("the updater configuration has an endpoint that is not text");
    settings.endpoints.push_back(endpoint.get<std::string>());
  }
  const auto pubkey = entry.find("pubkey");
  if (pubkey == entry.end() || !pubkey->is_string() || pubkey->get<std::string>().empty()) {
    return Out::failure("the updater configuration has no public key");
  }
  settings.pubkey = pubkey->get<std::string>();
  const auto require = entry.find("requireSignedVersion");
  // Absent and null both keep the default of false. Any other non-boolean, such as the text
  // "true", is an error and not silently taken as false.
  if (require != entry.end() && !require->is_null()) {
    if (!require->is_boolean())
      return Out::failure("the updater configuration's requireSignedVersion is not a boolean");
    settings.require_signed_version = require->get<bool>();
  }
  return Out::success(std::move(settings));
}

TestOverrides read_test_overrides(const EnvironmentLookup& environment) {
  const char* allowed = environment("BALCORA_ALLOW_AUTOMATION");
  // The first variable must be exactly "1", so "true" or "01" gives no overrides. The second need
  // only be present; its value is not looked at.
  if (!allowed || std::string_view(allowed) != "1" || !environment("WEBKIT_INSPECTOR_SERVER")) return {};
  // An empty variable counts as unset. The text is copied, so the overrides do not depend on the
  // environment's own storage.
  const auto value = [&](const char* name) -> std::optional<std::string> {
    const char* text = environment(name);
    if (!text || !*text) return std::nullopt;
    return std::string(text);
  };
  TestOverrides overrides;
  overrides.endpoint = value(endpoint_variable);
  overrides.ca_bundle = value(ca_bundle_variable);
  if (auto path = value(install_path_variable)) overrides.install_path = std::filesystem::path(*path);
  return overrides;
}

}  // namespace balcora::framework::updater
