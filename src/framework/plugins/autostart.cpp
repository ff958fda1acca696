/*
 * Turns start at login on and off by writing, deleting or looking for one desktop entry under the
 * user's configuration folder. The plug-in's start hook stores the executable's path in a state
 * shared with the command handler, so enabling needs that hook to have run first; the other two
 * commands do not use it. Whether the entry is enabled is not remembered in memory: each command
 * works out the path from the product name again and asks the file system.
 */
#include "framework/plugins/autostart.h"

#include "framework/executable_path.h"
#include "framework/plugins/atomic_file.h"
#include "framework/plugins/autostart_entry.h"

#include <glib.h>

#include <optional>
#include <system_error>

namespace balcora::framework::plugins {
namespace {

struct State {
  // Resolved at start: after an update has replaced the file, /proc/self/exe names the old one.
  std::optional<std::filesystem::path> executable;
};

std::filesystem::path entry_path(const AppHandle& app) {
  return autostart_entry_path(g_get_user_config_dir(), app.context().config->product_name);
}

CommandResult enable(const AppHandle& app, const State& state) {
  if (!state.executable) return fail("cannot start at login: the executable's path is unknown");
  const auto path = entry_path(app);
  std::error_code error;
  // The atomic write puts its temporary file beside the target, so the folder must exist first;
  // one that already exists is not an error.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return fail("cannot create " + path.parent_path().string() + ": " + error.message());
  const auto text = autostart_entry_text(app.context().config->product_name, *state.executable);
  // Only a view of the text's bytes, so the text must stay alive until the write returns.
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto failed = write_file_atomically(path, bytes)) return fail(*failed);
  return ok(nullptr);
}

CommandResult disable(const AppHandle& app) {
  const auto path = entry_path(app);
  std::error_code error;
  std::filesystem::remove(path, error);  // no entry is not an error: it is already off
  if (error) return fail("cannot remove " + path.string() + ": " + error.message());
  return ok(nullptr);
}

CommandResult is_enabled(const AppHandle& app) {
  std::error_code error;
  // A failed lookup is not reported: it answers false, the same as no entry.
  return ok(std::filesystem::exists(entry_path(app), error));
}

}  // namespace

Plugin autostart_plugin() {
  auto state = std::make_shared<State>();
  Plugin plugin;
  plugin.name = "autostart";
  plugin.on_start = [state](AppHandle&) {
    state->executable = executable_path();
    return true;
  };
  plugin.invoke = [state](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    if (call.name == "enable") {
      responder->respond(enable(app, *state));
    } else if (call.name == "disable") {
      responder->respond(disable(app));
    } else if (call.name == "is_enabled") {
      responder->respond(is_enabled(app));
    } else {
      // An unknown name leaves the responder unanswered and tells the caller so.
      return false;
    }
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
