#include "framework/plugins/single_instance_plugin.h"

#include "framework/gobject_ptr.h"
#include "framework/plugins/single_instance.h"
#include "platform/folders.h"

#include <glib.h>

#include <memory>
#include <optional>

namespace balcora::framework::plugins {
namespace {

struct State {
  std::optional<single_instance::SingleInstance> primary;
};

}  // namespace

Plugin single_instance_plugin(std::string identifier, SecondStartCallback callback) {
  auto state = std::make_shared<State>();
  Plugin plugin;
  plugin.name = "single-instance";
  plugin.on_start = [state, identifier, callback](AppHandle& app) {
    GCharPtr cwd(g_get_current_dir());
    single_instance::Options options;
    options.app_id = identifier;
    options.runtime_folder = platform::runtime_folder();
    options.this_start = {app.arguments(), cwd ? cwd.get() : ""};
    options.on_hand_over = [&app, callback](const single_instance::HandOver& hand_over) {
      callback(app, hand_over.arguments, hand_over.working_folder);
    };
    auto claimed = single_instance::claim(std::move(options));
    if (std::holds_alternative<single_instance::AnotherInstanceRunning>(claimed)) return false;
    if (auto* primary = std::get_if<single_instance::SingleInstance>(&claimed)) {
      state->primary.emplace(std::move(*primary));
    } else {
      // Without the runtime folder the program still runs, only without the protection.
      g_warning("single instance unavailable: %s", std::get<single_instance::ClaimError>(claimed).message.c_str());
    }
    return true;
  };
  plugin.on_exit = [state](AppHandle&) { state->primary.reset(); };
  return plugin;
}

}  // namespace balcora::framework::plugins
