// The window's capability: the compiled table agrees with the definitions in
// context/capabilities, has the expected shape, and the bridge's check over it refuses and lets
// through what it must. The resolver's own rules are checked on small definitions.

#include "capability_resolve.h"
#include "framework/bridge_protocol.h"
#include "framework/plugins/url_scope.h"
#include "main/capability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace balcora;
using framework::CallOrigin;
using framework::Grant;
namespace cap = balcora::capability;

const CallOrigin main_window{"main", true};

// Loads and resolves the definitions afresh, for comparison with the compiled table. ADD_FAILURE
// records the error text but does not stop, so after an error the std::get that follows throws and
// ends the test.
cap::Resolution resolve_from_disk() {
  const auto loaded = cap::load_definitions(BALCORA_CAPABILITY_DIR);
  if (const auto* error = std::get_if<cap::ResolveError>(&loaded)) ADD_FAILURE() << error->text;
  const auto resolved = cap::resolve(std::get<cap::Definitions>(loaded));
  if (const auto* error = std::get_if<cap::ResolveError>(&resolved)) ADD_FAILURE() << error->text;
  return std::get<cap::Resolution>(resolved);
}

TEST(CapabilityTable, IsWhatTheDefinitionsResolveTo) {
  const auto resolution = resolve_from_disk();
  const auto table = window_capability();
  // The sizes must match before the loop, which indexes both lists with the same i.
  ASSERT_EQ(table.size(), resolution.grants.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The compiled row is copied into the resolver's own type, so a single == compares identifier,
    // window, origin rule and scope.
    const cap::ResolvedGrant compiled{std::string(table[i].identifier), std::string(table[i].window),
                                      table[i].local_only, table[i].scope};
    EXPECT_EQ(compiled, resolution.grants[i]) << "grant " << i << ": " << resolution.grants[i].identifier;
  }
  const auto scopes = capability_scopes();
  ASSERT_EQ(scopes.size(), resolution.scopes.size());
  for (std::size_t i = 0; i < scopes.size(); ++i) {
    const cap::ResolvedScope compiled{{scopes[i].allow.begin(), scopes[i].allow.end()},
                                      {scopes[i].deny.begin(), scopes[i].deny.end()}};
    // Scopes are numbered from 1 in the grants, so index 0 is reported as scope 1.
    EXPECT_EQ(compiled, resolution.scopes[i]) << "scope " << i + 1;
  }
  // Compared as text, so the order of keys and the spacing count as well as the content.
  EXPECT_EQ(permission_manifests_json(), resolution.manifests.dump());
  // No denial takes a command away in the real definitions; the small ones further down cover that
  // case.
  EXPECT_TRUE(resolution.denied.empty());
}

// Every command the main window may call, by plug-in: a grant that lets through another command
// (a wrong permission) fails here even when the counts stay the same.
const std::map<std::string, std::vector<std::string>>& allowed_commands() {
  // The "native" group is no plug-in: its commands are called by their bare names, while the other
  // groups get a plug-in prefix in the test below. A command added to or removed from the
  // definitions needs the same change here and in the expected total.
  static const std::map<std::string, std::vector<std::string>> commands{
      {"native", {"logs_read", "printer_print_raw", "printers_list", "secure_delete", "secure_get", "secure_set",
                  "settings_get", "settings_set", "updater_configured"}},
      {"app", {"bundle_type", "framework_version", "identifier", "name", "register_listener", "remove_listener",
               "supports_multiple_windows", "version"}},
      {"autostart", {"disable", "enable", "is_enabled"}},
      {"dialog", {"save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"fs", {"open", "write", "write_file"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup",
                "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
                "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
                "set_text", "text"}},
      {"opener", {"open_url"}},
      {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
      {"process", {"restart"}},
      {"resources", {"close"}},
      {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
                "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
                "set_visible"}},
      {"updater", {"check", "download", "download_and_install", "install"}},
      {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window", {"activity_name", "available_monitors", "current_monitor", "cursor_position", "get_all_windows",
                  "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable",
                  "is_decorated", "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized",
                  "is_minimizable", "is_minimized", "is_resizable", "is_visible", "monitor_from_point",
                  "outer_position", "outer_size", "primary_monitor", "scale_factor", "scene_identifier", "theme",
                  "title"}},
  };
  return commands;
}

TEST(CapabilityTable, GrantsExactlyTheAllowedCommandsToTheMainWindowWithOneScope) {
  const auto table = window_capability();
  // The predicate finds the first pair that is out of order or equal, so the order must be strict.
  // A plain is_sorted would let a duplicate identifier pass.
  EXPECT_TRUE(std::adjacent_find(table.begin(), table.end(), [](const Grant& a, const Grant& b) {
                return a.identifier >= b.identifier;
              }) == table.end())
      << "sorted, one grant per identifier";

  std::vector<std::string> expected;
  for (const auto& [plugin, commands] : allowed_commands()) {
    for (const auto& command : commands) {
      // For example, "dialog" with "save" becomes plugin:dialog|save, while "logs_read" stays as
      // it is.
      expected.push_back(plugin == "native" ? command : "plugin:" + plugin + "|" + command);
    }
  }
  // set_difference needs both lists sorted the same way, and the map's order is not that:
  // logs_read sorts before the plugin: names, printer_print_raw after them.
  std::sort(expected.begin(), expected.end());
  // Guards the list above, so that it cannot change by accident together with the table.
  ASSERT_EQ(expected.size(), 114u);
  std::vector<std::string> granted;
  for (const auto& grant : table) {
    granted.emplace_back(grant.identifier);
    EXPECT_EQ(grant.window, "main") << grant.identifier;
    EXPECT_TRUE(grant.local_only) << grant.identifier;
    // open_url alone carries a scope; 0 on the other grants means that they have none.
    EXPECT_EQ(grant.scope, grant.identifier == "plugin:opener|open_url" ? 1 : 0) << grant.identifier;
  }
  std::vector<std::string> missing;
  std::vector<std::string> extra;
  // The difference is taken both ways, so a failure names the commands that are missing and those
  // granted in excess, where a plain comparison would print two long lists.
  std::set_difference(expected.begin(), expected.end(), granted.begin(), granted.end(), std::back_inserter(missing));
  std::set_difference(granted.begin(), granted.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << "not granted: " << testing::PrintToString(missing);
  EXPECT_TRUE(extra.empty()) << "granted beyond the allowed commands: " << testing::PrintToString(extra);

  // Asserted first because the next line takes element 0.
  ASSERT_EQ(capability_scopes().size(), 1u);
  const auto& scope = capability_scopes()[0];
  // Compared as a list, so the order of the patterns counts too.
  EXPECT_EQ(std::vector<std::string_view>(scope.allow.begin(), scope.allow.end()),
            (std::vector<std::string_view>{"https://*", "http://*", "mailto:*", "tel:*"}));
  EXPECT_TRUE(scope.deny.empty());
}

TEST(CapabilityTable, CarriesTheManifestsInTheirKeyOrder) {
  const auto manifests = cap::Json::parse(permission_manifests_json());
  std::vector<std::string> keys;
  for (const auto& [key, manifest] : manifests.items()) keys.push_back(key);
  // The keys are in byte order: the underscore comes before the lower-case letters, which puts the
  // own manifest first, and "core" comes before "core:app".
  EXPECT_EQ(keys, (std::vector<std::string>{"__app-acl__", "autostart", "core", "core:app", "core:event", "core:image",
                                            "core:menu", "core:path", "core:resources", "core:tray", "core:webview",
                                            "core:window", "dialog", "fs", "log", "opener", "process", "updater",
                                            "window-state"}));

  // The own manifest: allow-/deny- for each native command, in kebab case, and no default set.
  const auto& own = manifests["__app-acl__"];
  EXPECT_FALSE(own.contains("default"));
  // Nine native commands with an allow and a deny permission each make 18.
  ASSERT_EQ(own["permissions"].size(), 18u);
  for (const std::string command : {"logs_read", "printer_print_raw", "printers_list", "secure_delete", "secure_get",
                                    "secure_set", "settings_get", "settings_set", "updater_configured"}) {
    std::string kebab = command;
    // logs_read becomes logs-read, so its permissions are allow-logs-read and deny-logs-read,
    // while the command inside keeps its underscore.
    std::replace(kebab.begin(), kebab.end(), '_', '-');
    // The whole object is compared, so an additional field in the permission fails as well.
    EXPECT_EQ(own["permissions"]["allow-" + kebab], (cap::Json{{"allow", {command}}})) << command;
    EXPECT_EQ(own["permissions"]["deny-" + kebab], (cap::Json{{"deny", {command}}})) << command;
  }
}

// Every command a manifest names, as the identifier the bridge sees.
std::vector<std::string> commands_of(const char* manifest_key, const char* plugin) {
  const auto manifests = cap::Json::parse(permission_manifests_json());
  std::vector<std::string> identifiers;
  for (const auto& [name, permission] : manifests[manifest_key]["permissions"].items()) {
    // A permission that only denies has no "allow" list, so the empty array stands in and adds
    // nothing. A command allowed by two permissions is listed twice, which just repeats a case.
    for (const auto& command : permission.value("allow", cap::Json::array())) {
      identifiers.push_back("plugin:" + std::string(plugin) + "|" + command.get<std::string>());
    }
  }
  return identifiers;
}

TEST(BridgeCheck, RefusesAndLetsThroughByTheTable) {
  const auto table = window_capability();
  // The order matters: the values are compared with the index of the variant from route_call, so
  // refused has to be 0, to_plugin 1 and to_app 2.
  enum Expected { refused, to_plugin, to_app };
  struct Case {
    std::string identifier;
    CallOrigin origin;
    Expected expected;
  };
  // Several plug-ins appear with both outcomes, such as dialog with save let through and open
  // refused, so a check by plug-in name alone would fail. The cases with another origin or window
  // use identifiers that the main window may call.
  std::vector<Case> cases{
      {"plugin:dialog|open", main_window, refused},
      {"plugin:dialog|message", main_window, refused},
      {"plugin:dialog|ask", main_window, refused},
      {"plugin:dialog|save", main_window, to_plugin},
      {"plugin:opener|open_url", main_window, to_plugin},
      {"plugin:opener|open_path", main_window, refused},
      {"plugin:fs|read_file", main_window, refused},
      {"plugin:fs|write_file", main_window, to_plugin},
      {"plugin:process|exit", main_window, refused},
      {"plugin:window|set_size", main_window, refused},
      {"plugin:app|version", main_window, to_plugin},
      {"no_such_command", main_window, refused},
      {"plugin:nothing|here", main_window, refused},
      {"plugin:app|version", CallOrigin{"main", false}, refused},
      {"settings_get", CallOrigin{"main", false}, refused},
      {"settings_get", CallOrigin{"other", true}, refused},
      {"plugin:dialog|save", CallOrigin{"other", true}, refused},
  };
  for (const std::string native : {"logs_read", "printer_print_raw", "printers_list", "secure_delete", "secure_get",
                                   "secure_set", "settings_get", "settings_set", "updater_configured"}) {
    cases.push_back({native, main_window, to_app});
  }
  // The page can neither write to the program's log nor touch the saved window placement.
  const auto logging = commands_of("log", "log");
  const auto window_state = commands_of("window-state", "window-state");
  // An empty list would add no cases, and the test would then pass without having checked
  // anything.
  ASSERT_FALSE(logging.empty());
  ASSERT_FALSE(window_state.empty());
  for (const auto& list : {logging, window_state}) {
    for (const auto& identifier : list) cases.push_back({identifier, main_window, refused});
  }

  for (const auto& c : cases) {
    const auto route = framework::route_call(table, c.origin, c.identifier);
    // The index is compared first, so a wrong route is reported even when there is no refusal text
    // to look at.
    EXPECT_EQ(route.index(), static_cast<std::size_t>(c.expected))
        << c.identifier << " from " << c.origin.window_label << (c.origin.from_app_pages ? "" : " (other origin)");
    if (const auto* refusal = std::get_if<framework::RefuseCall>(&route)) {
      // The text is the same whatever the cause, be it an unknown command, another window or
      // another origin.
      EXPECT_EQ(refusal->text, "Command " + c.identifier + " not allowed by the capability of this window");
    }
  }
}

TEST(BridgeCheck, OpenUrlGetsScopeOneWhichAllowsWebMailAndPhoneLinksOnly) {
  const auto route = framework::route_call(window_capability(), main_window, "plugin:opener|open_url");
  // get_if gives null for another kind of route, so the assertion below can report it where
  // std::get would throw.
  const auto* call = std::get_if<framework::ToPlugin>(&route);
  ASSERT_NE(call, nullptr);
  // The number is the one carried by the grant: 1 leads to the first scope in the list.
  const auto* scope = framework::plugins::find_url_scope(capability_scopes(), call->scope);
  ASSERT_NE(scope, nullptr);
  struct Case {
    std::string_view url;
    bool allowed;
  };
  for (const auto& c : {Case{"https://balcora.store/ajuda", true}, Case{"http://localhost:3085/", true},
                        Case{"mailto:suporte@balcora.store", true}, Case{"tel:+5511999990000", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"ftp://example.com/", false}, Case{"", false}}) {
    EXPECT_EQ(framework::plugins::url_in_scope(*scope, c.url), c.allowed) << c.url;
  }
  EXPECT_EQ(framework::plugins::find_url_scope(capability_scopes(), 0), nullptr) << "no scope opens nothing";
  // There is one scope, so 2 is past the end and must give null, not a read beyond the list.
  EXPECT_EQ(framework::plugins::find_url_scope(capability_scopes(), 2), nullptr);
}

// Small definitions for the resolver's rules.
cap::Definitions small_definitions() {
  // Each call builds a new copy, which lets a test change its definitions freely. Some parts exist
  // just for the tests: allow-close is in no default set, and "web" has no default at all.
  cap::Definitions d;
  d.own_manifest = cap::Json::parse(R"({"permissions": {
      "allow-a": {"allow": ["a_cmd"]}, "deny-a": {"deny": ["a_cmd"]}, "allow-b": {"allow": ["b_cmd"]}}})");
  // "core" holds no permissions of its own, and its default points to the default of "core:win",
  // so expanding it takes two steps.
  d.plugin_manifests = cap::Json::parse(R"({
      "core": {"default": ["core:win:default"], "permissions": {}},
      "core:win": {"default": ["allow-title", "allow-size"], "permissions": {
          "allow-title": {"allow": ["title"]}, "allow-size": {"allow": ["size"]}, "allow-close": {"allow": ["close"]}}},
      "web": {"permissions": {"allow-open": {"allow": ["open"]}, "allow-peek": {"allow": ["peek"]}}}})");
  // allow-a and deny-a meet on the same command, and the two web entries carry equal scopes under
  // different permissions.
  d.capability = cap::Json::parse(R"({"identifier": "t", "windows": ["main"], "local": true, "permissions": [
      "allow-a", "deny-a", "allow-b", "core:default",
      {"identifier": "web:allow-open", "allow": [{"url": "https://*"}], "deny": [{"url": "https://bad/*"}]},
      {"identifier": "web:allow-peek", "allow": [{"url": "https://*"}], "deny": [{"url": "https://bad/*"}]}]})");
  return d;
}

TEST(CapabilityResolver, ExpandsSetsNamesCommandsLetsDenialsWinAndSharesEqualScopes) {
  const auto resolved = cap::resolve(small_definitions());
  ASSERT_TRUE(std::holds_alternative<cap::Resolution>(resolved)) << std::get<cap::ResolveError>(resolved).text;
  const auto& r = std::get<cap::Resolution>(resolved);
  // core:default leads to core:win:default, then to allow-title and allow-size, which become
  // plugin:win|title and plugin:win|size. The command "close" is absent because nothing asks for
  // it, and a_cmd because its denial wins over its grant.
  const std::vector<cap::ResolvedGrant> expected{
      {"b_cmd", "main", true, 0},
      {"plugin:web|open", "main", true, 1},
      {"plugin:web|peek", "main", true, 1},
      {"plugin:win|size", "main", true, 0},
      {"plugin:win|title", "main", true, 0},
  };
  EXPECT_EQ(r.grants, expected);
  EXPECT_EQ(r.denied, std::vector<std::string>{"a_cmd"});
  // Both web entries have the same allow and deny lists, so they share one scope and both grants
  // carry the number 1.
  ASSERT_EQ(r.scopes.size(), 1u);
  EXPECT_EQ(r.scopes[0], (cap::ResolvedScope{{"https://*"}, {"https://bad/*"}}));
}

TEST(CapabilityResolver, RefusesDefinitionsItCannotResolve) {
  struct Case {
    const char* what;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*spoil)(cap::Definitions&);
    const char* error;
  };
  // Each case breaks one thing in definitions that otherwise resolve. In the one for a set that
  // includes itself, core:win's default gains core:default, which leads back to core:win's
  // default, so expansion without a check would not end.
  const Case cases[] = {
      {"an unknown permission", [](cap::Definitions& d) { d.capability["permissions"].push_back("web:allow-fly"); },
       "unknown permission web:allow-fly"},
      {"an unknown manifest", [](cap::Definitions& d) { d.capability["permissions"].push_back("nope:default"); },
       "unknown manifest nope"},
      {"a manifest without a default", [](cap::Definitions& d) { d.capability["permissions"].push_back("web:default"); },
       "has no default set"},
      {"a set that includes itself",
       [](cap::Definitions& d) { d.plugin_manifests["core:win"]["default"].push_back("core:default"); },
       "includes itself"},
      {"remote pages", [](cap::Definitions& d) { d.capability["local"] = false; }, "local pages only"},
      {"no window", [](cap::Definitions& d) { d.capability["windows"] = cap::Json::array(); }, "at least one window"},
      {"a scope that is not a URL",
       [](cap::Definitions& d) {
         // The nested braces build an "allow" list that holds one object, {"path": "/"}:
         // well-formed JSON, but without the "url" field that a scope entry needs.
         d.capability["permissions"].push_back(cap::Json{{"identifier", "web:allow-open"}, {"allow", {{{"path", "/"}}}}});
       },
       "{\"url\": <pattern>}"},
      {"a misspelt field", [](cap::Definitions& d) { d.own_manifest["permissions"]["allow-b"]["alow"] = {"x"}; },
       "unknown field alow"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so the damage from one does not carry over and answer for the
    // next.
    auto definitions = small_definitions();
    c.spoil(definitions);
    const auto resolved = cap::resolve(definitions);
    ASSERT_TRUE(std::holds_alternative<cap::ResolveError>(resolved)) << c.what;
    // Only a fragment is looked for, so the wording around it may change, but the fragment ties
    // the refusal to the intended cause and not to some other error.
    EXPECT_NE(std::get<cap::ResolveError>(resolved).text.find(c.error), std::string::npos)
        << c.what << ": " << std::get<cap::ResolveError>(resolved).text;
  }
}

}  // namespace
