#pragma once
// The bridge's scripts for the WebView2 web view, without the web view. WebView2 runs every
// document-created script in every document and frame, whatever its origin, and in the page's
// own script world: each script here acts only in the top document of our origin.

#include <string>
#include <string_view>

namespace balcora::framework {

// The bridge's half of the document (bridge_script) over chrome.webview's messages, numbered per
// document (numbered_transport_script), for the pages whose address starts with `origin` + "/",
// with this process's `key`.
std::string webview2_bridge_script(std::string_view origin, std::string_view key);

// `script` made to run only in the top document of `origin` (a plug-in's page script, say).
std::string webview2_top_document_script(std::string_view origin, std::string_view script);

}  // namespace balcora::framework
