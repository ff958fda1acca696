#include "main/startup.h"

#include "main/commands.h"
#include "main/secure_calls.h"
#include "platform/folders.h"

namespace balcora {

void focus_main_window(framework::AppHandle& app, const std::vector<std::string>&, const std::string&) {
  auto* window = app.window("main");
  if (!window) return;
  // Each request is made regardless of the one before; none of them reports failure.
  window->unminimize();
  window->show();
  window->set_focus();
}

std::string startup_line(std::string_view version, bool updater_configured) {
  return "Balcora " + std::string(version) + " started" + (updater_configured ? "" : " (no updater in this build)");
}

void log_startup(framework::AppHandle& app, bool updater_configured) {
  app.log(log::Level::info, "vendalume_desktop",
          startup_line(app.context().config->package.version, updater_configured));
}

log::Settings log_settings(std::string_view identifier) {
  log::Settings settings;
  settings.folder = platform::log_folder(identifier);
  settings.base_name = "vendalume";
  settings.max_file_bytes = 5'000'000;
  settings.keep = 4;
  settings.max_level = log::Level::info;
  settings.to_stdout = true;
  return settings;
}

framework::CommandHandler command_handler(std::string identifier, bool updater_configured) {
  return [identifier = std::move(identifier), updater_configured](framework::AppHandle& app,
                                                                  const framework::CommandCall& call,
                                                                  framework::ResponderPtr responder) {
    commands::CommandServices services{
        identifier, updater_configured,
        [&app](log::Level level, std::string_view target, std::string_view message) {
          app.log(level, target, message);
        }};
    // The credential store may wait on a prompt or on a service that never answers: its
    // commands are answered later, from their own thread, within a bound.
    if (commands::process_secure_calls().take(services, call, responder)) return true;
    auto result = commands::dispatch_command(services, call.name, call.args);
    if (!result) return false;
    responder->respond(std::move(*result));
    return true;
  };
}

}  // namespace balcora
