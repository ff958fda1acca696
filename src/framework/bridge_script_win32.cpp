#include "framework/bridge_script_win32.h"

#include "framework/bridge_protocol.h"

namespace balcora::framework {
namespace {

void fill(std::string& script, std::string_view marker, std::string_view value) {
  for (auto at = script.find(marker); at != std::string::npos; at = script.find(marker, at + value.size())) {
    script.replace(at, marker.size(), value);
  }
}

// True in the top document of `origin` only; the page cannot redefine window.top or location.
std::string top_document_test(std::string_view origin) {
  return "window === window.top && String(location.href).startsWith(" + answer_json(Json(std::string(origin))) +
         " + \"/\")";
}

}  // namespace

std::string webview2_bridge_script(std::string_view origin, std::string_view key) {
  // postMessage and addEventListener are taken before any page script runs, so a page script
  // that wraps them later sees no message of the bridge's.
  std::string post = R"JS((() => {
    const webview = window.chrome && window.chrome.webview;
    return webview && @TOP@ ? webview.postMessage.bind(webview) : null;
  })())JS";
  std::string subscribe = R"JS(((take) => {
    window.chrome.webview.addEventListener("message", (event) => take(event.data && event.data["@ANSWER_FIELD@"]));
  }))JS";
  std::string transport = R"JS((() => {
    const post = @POST@;
    return post ? @NUMBERED@ : null;
  })())JS";
  fill(post, "@TOP@", top_document_test(origin));
  fill(subscribe, "@ANSWER_FIELD@", bridge_answer_field);
  fill(transport, "@POST@", post);
  fill(transport, "@NUMBERED@", numbered_transport_script("post", subscribe));
  return bridge_script(transport, key);
}

std::string webview2_top_document_script(std::string_view origin, std::string_view script) {
  return "if (" + top_document_test(origin) + ") {\n" + std::string(script) + "\n}\n";
}

}  // namespace balcora::framework
