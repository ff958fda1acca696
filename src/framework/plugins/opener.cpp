#include "framework/plugins/opener.h"

#include "framework/gobject_ptr.h"

#include <gio/gio.h>

#include <array>

namespace balcora::framework::plugins {
namespace {

constexpr std::array<std::string_view, 4> scope_1 = {"https://*", "http://*", "mailto:*", "tel:*"};

CommandResult open_url(const Json& args, int scope) {
  const auto url = args.find("url");
  if (url == args.end() || !url->is_string()) return fail("invalid args `url` for command `open_url`: expected a string");
  const auto text = url->get<std::string>();
  bool allowed = false;
  for (const auto pattern : opener_scope(scope)) allowed = allowed || url_matches_pattern(text, pattern);
  if (!allowed) return fail("Not allowed to open url " + text);

  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(text.c_str(), nullptr, &error)) {
    GErrorPtr owned(error);
    return fail(owned ? owned->message : "failed to open " + text);
  }
  return ok(nullptr);
}

}  // namespace

std::string_view opener_page_script() {
  return R"JS((() => {
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find((node) => node && typeof node.nodeName === "string" && node.nodeName.toUpperCase() === "A");
    if (!anchor || !anchor.href) return;
    if (anchor.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try { url = new URL(anchor.href); } catch (_) { return; }
    if (["http:", "https:", "mailto:", "tel:"].includes(url.protocol)) {
      event.preventDefault();
      window.__BALCORA__.invoke("plugin:opener|open_url", { url: url.toString() }).catch((e) => console.warn(e));
    }
  });
})();
)JS";
}

bool url_matches_pattern(std::string_view url, std::string_view pattern) {
  // Iterative glob match with backtracking to the last "*".
  std::size_t u = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (u < url.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = u;
    } else if (p < pattern.size() && pattern[p] == url[u]) {
      ++p;
      ++u;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      u = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::span<const std::string_view> opener_scope(int scope) {
  if (scope == 1) return scope_1;
  return {};
}

Plugin opener_plugin() {
  Plugin plugin;
  plugin.name = "opener";
  plugin.page_scripts.emplace_back(opener_page_script());
  plugin.invoke = [](AppHandle&, const CommandCall& call, int scope, ResponderPtr responder) {
    if (call.name != "open_url") return false;
    responder->respond(open_url(call.args, scope));
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
