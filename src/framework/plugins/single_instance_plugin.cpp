/*
 * Ties the single-instance claim to the application's start and exit. At start it claims the
 * identifier and either keeps the claim, reports that another instance runs, or logs a warning and
 * carries on unprotected. Hand-overs from later starts reach the callback together with the
 * running application.
 */
#include "framework/plugins/single_instance_plugin.h"

#include "framework/plugins/single_instance.h"
#include "platform/folders.h"

#include <memory>
#include <optional>

namespace balcora::framework::plugins {
namespace {

constexpr std::string_view single_instance_log_target = "vendalume_desktop::single_instance";

// Shared by on_start and on_exit, so the claim made in one lives until the other drops it. It
// stays empty when the claim failed.
struct State {
  std::optional<single_instance::SingleInstance> primary;
};

std::string working_folder() {
  std::error_code error;
  const auto folder = std::filesystem::current_path(error);
  // An unreadable current folder is sent as an empty text and does not stop the hand-over.
  if (error) return {};
  const auto text = folder.u8string();
  // u8string() may yield char8_t, so the bytes are copied one by one into a plain string, still as
  // UTF-8.
  return std::string(text.begin(), text.end());
}

}  // namespace

Plugin single_instance_plugin(std::string identifier, SecondStartCallback callback) {
  auto state = std::make_shared<State>();
  Plugin plugin;
  plugin.name = "single-instance";
  plugin.on_start = [state, identifier, callback](AppHandle& app) {
    single_instance::Options options;
    options.app_id = identifier;
    options.runtime_folder = platform::runtime_folder();
    options.this_start = {app.arguments(), working_folder()};
    options.on_hand_over = [&app, callback](const single_instance::HandOver& hand_over) {
      callback(app, hand_over.arguments, hand_over.working_folder);
    };
    options.warn = [&app](const std::string& message) {
      app.log(log::Level::warn, single_instance_log_target, message);
    };
    auto claimed = single_instance::claim(std::move(options));
    if (std::holds_alternative<single_instance::AnotherInstanceRunning>(claimed)) return false;
    if (auto* primary = std::get_if<single_instance::SingleInstance>(&claimed)) {
      state->primary.emplace(std::move(*primary));
    } else {
      // The program still runs, only without the protection; nothing is handed to a stranger.
      app.log(log::Level::warn, single_instance_log_target,
              "single instance unavailable: " + std::get<single_instance::ClaimError>(claimed).message);
    }
    return true;
  };
  // Destroying the claim ends the listening, so no hand-over reaches the callback with an
  // application that is going away. Resetting an empty claim does nothing.
  plugin.on_exit = [state](AppHandle&) { state->primary.reset(); };
  return plugin;
}

}  // namespace balcora::framework::plugins
