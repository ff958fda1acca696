#pragma once
// The pieces main() hands to the framework: the single-instance callback, the set-up step, the
// logging settings and the native command handler.

#include "framework/app.h"

#include <string>
#include <string_view>
#include <vector>

namespace balcora {

// A second start of the program brings the running window `main` to the front.
void focus_main_window(framework::AppHandle& app, const std::vector<std::string>& args, const std::string& cwd);

// The start line: "Balcora <version> started", with " (no updater in this build)" when the
// configuration has no updater entry.
std::string startup_line(std::string_view version, bool updater_configured);
void log_startup(framework::AppHandle& app, bool updater_configured);

log::Settings log_settings(std::string_view identifier);

framework::CommandHandler command_handler(std::string identifier, bool updater_configured);

}  // namespace balcora
