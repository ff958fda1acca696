// The plug-ins whose Windows glue needs the window's web view (WebView2), which this build does
// not include yet: they are registered in their places, and each command they would offer
// answers that it is not available on Windows yet, instead of doing something else.

#include "framework/plugins/dialog.h"
#include "framework/plugins/fs.h"
#include "framework/plugins/window_plugins.h"

namespace balcora::framework::plugins {
namespace {

Plugin not_yet_on_windows(std::string name) {
  Plugin plugin;
  plugin.name = name;
  plugin.invoke = [name](AppHandle&, const CommandCall& call, int, ResponderPtr responder) {
    responder->respond(fail("plugin:" + name + "|" + call.name + " ainda não está disponível no Windows"));
    return true;
  };
  return plugin;
}

}  // namespace

Plugin window_plugin() { return not_yet_on_windows("window"); }
Plugin webview_plugin() { return not_yet_on_windows("webview"); }
Plugin dialog_plugin(std::shared_ptr<WritablePaths>) {
  Plugin plugin = not_yet_on_windows("dialog");
  plugin.page_scripts.emplace_back(dialog_page_script());
  return plugin;
}
// Only paths the save dialog answered are written, and there is no save dialog yet.
Plugin fs_plugin(std::shared_ptr<WritablePaths>) { return not_yet_on_windows("fs"); }

}  // namespace balcora::framework::plugins
