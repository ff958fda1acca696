#pragma once
// Resolving the window's capability: the permissions it names are expanded through the
// manifests into command identifiers with their grants and numbered scopes. Used at build time
// by balcora_capability_gen, and by the tests to check the compiled table against the files.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace balcora::capability {

using Json = nlohmann::ordered_json;

// The key of the program's own manifest among the manifests.
inline constexpr const char* own_manifest_key = "__app-acl__";

struct Definitions {
  Json own_manifest;      // app-acl.json
  Json plugin_manifests;  // plugins.json, in its key order
  Json capability;        // main.json
};

struct ResolvedGrant {
  std::string identifier;  // "logs_read", "plugin:opener|open_url"
  std::string window;      // window-label pattern
  bool local_only;         // only the application's own pages
  int scope;               // 0 = none, else the number of the scope (1-based)

  bool operator==(const ResolvedGrant&) const = default;
};

// A scope: the values of its `url` entries, allowed and denied.
struct ResolvedScope {
  std::vector<std::string> allow;
  std::vector<std::string> deny;

  bool operator==(const ResolvedScope&) const = default;
};

struct Resolution {
  std::vector<ResolvedGrant> grants;  // sorted by identifier, then window
  std::vector<ResolvedScope> scopes;  // scope n is scopes[n - 1]
  std::vector<std::string> denied;    // sorted; never in `grants`
  Json manifests;                     // the own manifest under own_manifest_key, then the plug-ins'
};

struct ResolveError {
  std::string text;
};

using Resolved = std::variant<Resolution, ResolveError>;
using Loaded = std::variant<Definitions, ResolveError>;

// Reads app-acl.json, plugins.json and main.json from `folder`.
Loaded load_definitions(const std::filesystem::path& folder);

Resolved resolve(const Definitions& definitions);

}  // namespace balcora::capability
