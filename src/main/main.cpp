// The program's entry point: builds the application context, registers the plug-ins in their
// fixed order, installs the command handler and the set-up step, and runs the event loop.

#include "framework/app.h"
#include "framework/embedded_assets.h"
#include "framework/plugins/app_info.h"
#include "framework/plugins/autostart.h"
#include "framework/plugins/dialog.h"
#include "framework/plugins/fs.h"
#include "framework/plugins/logging.h"
#include "framework/plugins/opener.h"
#include "framework/plugins/process.h"
#include "framework/plugins/resources_plugin.h"
#include "framework/plugins/updater.h"
#include "framework/plugins/single_instance_plugin.h"
#include "framework/plugins/window_plugins.h"
#include "framework/plugins/window_state_plugin.h"
#include "main/capability.h"
#include "main/commands.h"
#include "main/fatal.h"
#include "main/secure_calls.h"
#include "main/startup.h"
#include "platform/folders.h"
#include "platform/standard_error.h"
#include "platform/thread.h"

#include <exception>
#include <optional>

namespace {

using namespace balcora;

// 8,388,608 bytes. The thread error message below spells the size out as 8MiB and has to change
// with it.
constexpr std::size_t context_stack_bytes = 8 * 1024 * 1024;

// Builds the context on a helper thread and hands it back through locals captured by reference.
// This relies on run_on_thread returning only once the callable has finished, as the locals are
// read straight after it.
framework::AppContext build_context_on_own_thread() {
  std::optional<framework::AppContext> context;
  std::string failure;
  const auto thread_error = platform::run_on_thread("context", context_stack_bytes, [&] {
    try {
      context.emplace(framework::build_context(config::app_config_data, assets::embedded_asset_table,
                                               window_capability()));
    } catch (const std::exception& e) {
      // Only the text crosses back to the calling thread, which ends the program with it.
      failure = e.what();
    }
  });
  // Tested before the context: if the thread never started, `context` and `failure` are both
  // empty, and the next check would end the program with a blank message.
  if (thread_error) fatal("unable to create thread with 8MiB stack: " + *thread_error);
  if (!context) fatal(failure);
  return std::move(*context);
}

}  // namespace

// Standard error is redirected first, using the identifier from the constant configuration because
// no context exists yet. The context is built next, then the plug-ins, handler and set-up step are
// collected in the builder, and run() takes over until the program ends.
int main(int argc, char** argv) {
  // Before anything can fail: a fatal message of a start from the icon lands in the log.
  platform::keep_standard_error_in(platform::log_folder(config::app_config_data.identifier) / "vendalume.log");
  auto context = build_context_on_own_thread();
  // The flag and a copy of the identifier are taken now, because the context is moved into run()
  // below while both are still needed to set up the builder.
  const bool updater_configured = context.has_plugin_config("updater");
  const std::string identifier(context.config->identifier);

  // The paths the save dialog answered: the only files the file-system plug-in writes.
  const auto saved_paths = std::make_shared<framework::plugins::WritablePaths>();
  framework::AppBuilder builder;
  // dialog_plugin and fs_plugin must receive the same `saved_paths` object, as it is how a path
  // chosen in the dialog becomes writable. The lambda captures the flag by value, so it does not
  // depend on this local.
  builder.plugin(framework::plugins::single_instance_plugin(identifier, focus_main_window))
      .plugin(framework::plugins::window_state_plugin(platform::config_folder(identifier) / ".window-state.json",
                                                      framework::plugins::window_state_all))
      .plugin(framework::plugins::opener_plugin(capability_scopes()))
      .plugin(framework::plugins::process_plugin())
      .plugin(framework::plugins::autostart_plugin())
      .plugin(framework::plugins::dialog_plugin(saved_paths))
      .plugin(framework::plugins::fs_plugin(saved_paths))
      .plugin(framework::plugins::logging_plugin(log_settings(identifier)))
      .plugin(framework::plugins::app_info_plugin())
      .plugin(framework::plugins::resources_plugin())
      .plugin(framework::plugins::window_plugin())
      .plugin(framework::plugins::webview_plugin())
      .plugin(commands::secure_calls_plugin())
      .invoke_handler(command_handler(identifier, updater_configured))
      .setup([updater_configured](framework::AppHandle& app) { log_startup(app, updater_configured); });
  // Registered only when the configuration has an updater entry. The same flag goes to the command
  // handler and the start-up log, so all three agree.
  if (updater_configured) builder.plugin(framework::plugins::updater_plugin());

  // run() returns an error text or nothing. fatal() does not return, so the exit code 0 below is
  // reached only after a run without an error.
  if (const auto error = builder.run(std::move(context), argc, argv)) {
    fatal("error while running the Balcora desktop app: " + *error);
  }
  return 0;
}
