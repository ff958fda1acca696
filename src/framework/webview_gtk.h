#pragma once
// Internal to the framework's GTK glue: the pieces app_gtk.cpp puts together.

#include "framework/app.h"
#include "framework/asset_table.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace balcora::framework {

// The application's own origin: a custom scheme served from the asset table.
inline constexpr const char* app_scheme = "balcora";
inline constexpr const char* app_origin = "balcora://app";

// The one web context every view shares, with persistent storage under the XDG folders of
// `identifier`. With `automation`, WebDriver sessions may drive it.
WebKitWebContext* create_web_context(std::string_view identifier, bool automation);

// Called for each raw call (invokeRaw) that carried `key` from a view showing our origin, once
// its body has been read; the callee still decides whether that view may call.
using RawCallCallback = std::function<void(WebKitWebView* view, CommandCall call, ResponderPtr responder)>;

// Serves every request of the app's scheme: raw calls go to `on_raw_call`, everything else comes
// from `assets` (which must outlive the context).
void register_asset_scheme(WebKitWebContext* context, const assets::AssetTable& assets, std::string key,
                           RawCallCallback on_raw_call);

// Whether the test environment asked for the window to be driven (WebDriver). Test seams (the
// save dialog's answer) are honoured only then.
bool automation_requested();

// Called for each message a page of our origin posts through the bridge.
using BridgeCallback = std::function<void(WebKitWebView* view, CommandCall call, ResponderPtr responder)>;

// Injects the bridge and the plug-ins' page scripts into `manager` for the app's origin, and
// routes the posted messages that carry `key` from the app's pages to `callback`.
void attach_bridge(WebKitUserContentManager* manager, const std::string& key, const std::vector<std::string>& scripts,
                   BridgeCallback callback);

struct WindowParts {
  GtkWindow* window;
  WebKitWebView* view;
};

// A window as the configuration describes it, with its web view; not yet shown.
WindowParts create_window(WebKitWebContext* context, WebKitUserContentManager* manager, const config::WindowConfig& config,
                          const AppContext& app_context, bool automation);

}  // namespace balcora::framework
