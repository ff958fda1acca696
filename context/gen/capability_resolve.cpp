/*
 * Turns a set of JSON permission manifests and one capability into a flat list of command grants,
 * with denials and scopes worked out beforehand. The loader reads three files from a folder and
 * checks only that they parse; the resolver then checks their shape before it uses them. Each
 * capability entry is expanded through default sets down to single permissions, whose commands
 * collect in shared allowed and denied maps. The grants are built from those maps only after every
 * entry has been expanded, so the order of the entries cannot let an allow slip past a deny. The
 * first error ends the run, and its message is returned in place of a result.
 */
#include "capability_resolve.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace balcora::capability {
namespace {

// A manifest as the resolver sees it: where it came from and how its commands are named.
struct Manifest {
  // Borrowed from the Definitions being resolved, which must outlive the resolver.
  const Json* body;
  bool own;            // the program's own manifest: commands keep their plain names
  std::string plugin;  // otherwise the plug-in's name in "plugin:<name>|<command>"
};

// What the permissions granted to one command identifier add up to.
struct Merged {
  // Set once any scoped entry grants the command and never cleared, so a further unscoped grant of
  // the same command does not lift the scope.
  bool scoped = false;
  ResolvedScope scope;
};

// An empty file gives an empty string, not nullopt; it is then refused as invalid JSON.
std::optional<std::string> read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty array passes, so callers that need at least one name must check for that themselves.
bool is_string_array(const Json& value) {
  return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); });
}

// "core:app:default" -> {"core:app", "default"}; a name without a prefix belongs to `home`.
std::pair<std::string, std::string> split_reference(const std::string& reference, const std::string& home) {
  const auto colon = reference.rfind(':');
  if (colon == std::string::npos) return {home, reference};
  return {reference.substr(0, colon), reference.substr(colon + 1)};
}

// Searching from position 0 tests for a prefix only. "core:app" gives "app", so its command "x"
// becomes "plugin:app|x"; a key without the prefix is kept whole.
std::string plugin_name_of(const std::string& key) {
  constexpr std::string_view builtin = "core:";
  return key.rfind(builtin, 0) == 0 ? key.substr(builtin.size()) : key;
}

class Resolver {
 public:
  explicit Resolver(const Definitions& definitions) : definitions_(definitions) {}

  Resolved run() {
    // The checks must come first: the loop below indexes "permissions" on a const object, which is
    // valid only once read_capability has found that key.
    if (!index_manifests() || !read_capability()) return ResolveError{error_};
    for (const auto& entry : definitions_.capability["permissions"]) {
      if (!grant_entry(entry)) return ResolveError{error_};
    }
    return finish();
  }

 private:
  // Returns false so that a check can record its message and leave in one statement.
  bool failed(std::string text) {
    error_ = std::move(text);
    return false;
  }

  bool index_manifests() {
    if (!definitions_.own_manifest.is_object()) return failed("the own manifest is not an object");
    if (!definitions_.plugin_manifests.is_object()) return failed("the plug-in manifests are not an object");
    manifests_.emplace(own_manifest_key, Manifest{&definitions_.own_manifest, true, {}});
    for (const auto& [key, body] : definitions_.plugin_manifests.items()) {
      // emplace would silently keep the own manifest under this key, and finish would later
      // overwrite it in the output, so the clash is refused here.
      if (key == own_manifest_key) return failed("a plug-in manifest may not use the key " + key);
      if (!body.is_object()) return failed("the manifest " + key + " is not an object");
      manifests_.emplace(key, Manifest{&body, false, plugin_name_of(key)});
    }
    // Every manifest is checked, even one that no entry refers to. The contents of a single
    // permission are checked only when it is granted.
    for (const auto& [key, manifest] : manifests_) {
      for (const auto& [field, value] : manifest.body->items()) {
        if (field == "default" && !is_string_array(value)) return failed(key + ": default must be a list of names");
        if (field == "permissions" && !value.is_object()) return failed(key + ": permissions must be an object");
        if (field != "default" && field != "permissions") return failed(key + ": unknown field " + field);
      }
    }
    return true;
  }

  bool read_capability() {
    const Json& capability = definitions_.capability;
    if (!capability.is_object()) return failed("the capability is not an object");
    for (const auto& [field, value] : capability.items()) {
      if (field != "identifier" && field != "windows" && field != "local" && field != "permissions") {
        return failed("the capability has an unknown field " + field);
      }
    }
    const auto windows = capability.find("windows");
    if (windows == capability.end() || !is_string_array(*windows) || windows->empty()) {
      return failed("the capability must name at least one window");
    }
    for (const auto& window : *windows) {
      if (window.get<std::string>().empty()) return failed("a window pattern of the capability is empty");
      // A set, so a window listed twice still gives one grant per command.
      windows_.insert(window.get<std::string>());
    }
    // Remote pages are never granted anything: a capability is for the app's own pages.
    const auto local = capability.find("local");
    if (local == capability.end() || !local->is_boolean() || !local->get<bool>()) {
      return failed("the capability must be for local pages only");
    }
    const auto permissions = capability.find("permissions");
    if (permissions == capability.end() || !permissions->is_array()) {
      return failed("the capability must list its permissions");
    }
    return true;
  }

  // One entry of the capability: a permission name, or {identifier, allow, deny} with a scope.
  bool grant_entry(const Json& entry) {
    // No scope is passed as a null pointer, which differs from an empty scope: an object entry
    // without allow or deny still marks its commands as scoped.
    if (entry.is_string()) return expand(entry.get<std::string>(), own_manifest_key, nullptr);
    if (!entry.is_object() || !entry.contains("identifier") || !entry["identifier"].is_string()) {
      return failed("a capability entry must be a permission name or an object with an identifier");
    }
    ResolvedScope scope;
    for (const auto& [field, value] : entry.items()) {
      if (field == "identifier") continue;
      if (field != "allow" && field != "deny") return failed("a scoped entry has an unknown field " + field);
      auto& patterns = field == "allow" ? scope.allow : scope.deny;
      if (!value.is_array()) return failed("the scope's " + field + " must be a list");
      for (const auto& item : value) {
        if (!item.is_object() || item.size() != 1 || !item.contains("url") || !item["url"].is_string()) {
          return failed("a scope entry must be {\"url\": <pattern>}: " + item.dump());
        }
        patterns.push_back(item["url"].get<std::string>());
      }
    }
    // The scope is a local; passing its address is fine because grant_permission copies the
    // patterns out before this returns.
    return expand(entry["identifier"].get<std::string>(), own_manifest_key, &scope);
  }

  // Follows a reference down to single permissions, handing the same scope to every member. Names
  // inside a default set are looked up in that set's own manifest unless they carry a prefix.
  bool expand(const std::string& reference, const std::string& home, const ResolvedScope* scope) {
    const auto [key, name] = split_reference(reference, home);
    const auto manifest = manifests_.find(key);
    if (manifest == manifests_.end()) return failed("unknown manifest " + key + " in " + reference);
    const std::string full = key + ":" + name;
    // Only the sets on the current path count, so two sets may share a member; only a real cycle
    // is refused.
    if (std::find(expanding_.begin(), expanding_.end(), full) != expanding_.end()) {
      return failed("the permission set " + full + " includes itself");
    }

    const Json& body = *manifest->second.body;
    // "default" always means the set, so an entry of that name under permissions cannot be
    // reached.
    if (name == "default") {
      if (!body.contains("default")) return failed("the manifest " + key + " has no default set");
      expanding_.push_back(full);
      for (const auto& member : body["default"]) {
        // The early return leaves expanding_ unpopped, which does no harm because an error ends
        // the whole run.
        if (!expand(member.get<std::string>(), key, scope)) return false;
      }
      expanding_.pop_back();
      return true;
    }
    const auto permissions = body.find("permissions");
    if (permissions == body.end() || !permissions->contains(name)) return failed("unknown permission " + full);
    return grant_permission(manifest->second, full, (*permissions)[name], scope);
  }

  bool grant_permission(const Manifest& manifest, const std::string& full, const Json& permission,
                        const ResolvedScope* scope) {
    if (!permission.is_object()) return failed("the permission " + full + " is not an object");
    for (const auto& [field, commands] : permission.items()) {
      if (field != "allow" && field != "deny") return failed(full + ": unknown field " + field);
      if (!is_string_array(commands)) return failed(full + ": " + field + " must be a list of command names");
      for (const auto& command : commands) {
        const auto name = command.get<std::string>();
        if (name.empty()) return failed(full + ": an empty command name");
        const auto identifier = manifest.own ? name : "plugin:" + manifest.plugin + "|" + name;
        if (field == "deny") {
          // A denial ignores the entry's scope: the command is denied entirely, not just for the
          // scope's patterns.
          denied_.insert(identifier);
          continue;
        }
        auto& merged = allowed_[identifier];
        if (scope) {
          merged.scoped = true;
          // Scopes add up: if one entry allows pattern A and another allows B for the same
          // command, its scope holds both.
          merged.scope.allow.insert(merged.scope.allow.end(), scope->allow.begin(), scope->allow.end());
          merged.scope.deny.insert(merged.scope.deny.end(), scope->deny.begin(), scope->deny.end());
        }
      }
    }
    return true;
  }

  Resolution finish() {
    Resolution resolution;
    // Sorted maps: the grants come out in identifier order, the order the bridge's lookup needs.
    for (const auto& [identifier, merged] : allowed_) {
      if (denied_.contains(identifier)) continue;  // a denial always wins
      // 0 means unscoped; otherwise it is the position in resolution.scopes plus one. Commands
      // with equal scopes share a number: scopes S, T, S give 1, 2, 1.
      int scope = 0;
      if (merged.scoped) {
        auto same = std::find(resolution.scopes.begin(), resolution.scopes.end(), merged.scope);
        if (same == resolution.scopes.end()) same = resolution.scopes.insert(same, merged.scope);
        scope = static_cast<int>(same - resolution.scopes.begin()) + 1;
      }
      // One grant per command and window, so two commands and two windows give four.
      for (const auto& window : windows_) resolution.grants.push_back({identifier, window, true, scope});
    }
    // Holds every denied command, including those that nothing allowed.
    resolution.denied.assign(denied_.begin(), denied_.end());
    resolution.manifests = Json::object();
    resolution.manifests[own_manifest_key] = definitions_.own_manifest;
    for (const auto& [key, body] : definitions_.plugin_manifests.items()) resolution.manifests[key] = body;
    return resolution;
  }

  const Definitions& definitions_;
  std::map<std::string, Manifest> manifests_;
  std::set<std::string> windows_;
  std::vector<std::string> expanding_;  // the sets being expanded, to catch a set that includes itself
  std::map<std::string, Merged> allowed_;
  std::set<std::string> denied_;
  std::string error_;
};

}  // namespace

Loaded load_definitions(const std::filesystem::path& folder) {
  Definitions definitions;
  const std::pair<const char*, Json*> files[] = {{"app-acl.json", &definitions.own_manifest},
                                                 {"plugins.json", &definitions.plugin_manifests},
                                                 {"main.json", &definitions.capability}};
  for (const auto& [name, target] : files) {
    const auto path = folder / name;
    const auto text = read_text(path);
    if (!text) return ResolveError{"cannot read " + path.string()};
    *target = Json::parse(*text, nullptr, false);
    // With exceptions turned off, parse reports bad input as a discarded value, so it must be
    // tested before use.
    if (target->is_discarded()) return ResolveError{path.string() + " is not valid JSON"};
  }
  return definitions;
}

Resolved resolve(const Definitions& definitions) { return Resolver(definitions).run(); }

}  // namespace balcora::capability
