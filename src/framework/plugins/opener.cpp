/*
 * A page script catches link clicks and sends their URL to the open_url command, which checks it
 * against the scope of the call's grant before passing it to the default handler.
 */
#include "framework/plugins/opener.h"

#include "framework/plugins/default_handler.h"

namespace balcora::framework::plugins {
namespace {

CommandResult open_url(const Json& args, const UrlScope* scope) {
  const auto url = args.find("url");
  if (url == args.end() || !url->is_string()) return fail("invalid args `url` for command `open_url`: expected a string");
  const auto text = url->get<std::string>();
  // A grant without a scope opens nothing: every URL must be allowed by name.
  if (!scope || !url_in_scope(*scope, text)) return fail("Not allowed to open url " + text);

  // A returned error becomes the failure answer; no error answers null.
  if (auto error = open_with_default_handler(text)) return fail(std::move(*error));
  return ok(nullptr);
}

}  // namespace

std::string_view opener_page_script() {
  // composedPath() finds the anchor even when the click lands on an element inside it. The default
  // action is cancelled only for the four listed protocols, so other links keep the page's own
  // behaviour.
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

Plugin opener_plugin(std::span<const UrlScope> scopes) {
  Plugin plugin;
  plugin.name = "opener";
  plugin.page_scripts.emplace_back(opener_page_script());
  // Captures the span, not the scopes behind it. Returning false leaves the responder unused.
  plugin.invoke = [scopes](AppHandle&, const CommandCall& call, int scope, ResponderPtr responder) {
    if (call.name != "open_url") return false;
    responder->respond(open_url(call.args, find_url_scope(scopes, scope)));
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
