// Start with Windows: a value of the current user's Run key, named after the product, holding
// the quoted path of this executable. It exists only after the interface enables it; enabled
// means the value exists.

#include "framework/plugins/autostart.h"

#include "framework/executable_path.h"
#include "platform/win32_text.h"

#include <optional>

namespace balcora::framework::plugins {
namespace {

constexpr const wchar_t* run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct State {
  // Resolved at start, before an update can replace the file.
  std::optional<std::filesystem::path> executable;
};

std::wstring value_name(const AppHandle& app) { return platform::win32::wide(app.context().config->product_name); }

std::string registry_error(std::string_view action, LSTATUS status) {
  return "cannot " + std::string(action) + " the start-with-Windows entry: " +
         platform::win32::system_message(static_cast<DWORD>(status));
}

CommandResult enable(const AppHandle& app, const State& state) {
  if (!state.executable) return fail("cannot start with Windows: the executable's path is unknown");
  const std::wstring command = L"\"" + state.executable->wstring() + L"\"";
  const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
  const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, run_key, value_name(app).c_str(), REG_SZ,
                                         command.c_str(), bytes);
  if (status != ERROR_SUCCESS) return fail(registry_error("write", status));
  return ok(nullptr);
}

CommandResult disable(const AppHandle& app) {
  const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key, value_name(app).c_str());
  // No entry is not an error: it is already off.
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return fail(registry_error("remove", status));
  return ok(nullptr);
}

CommandResult is_enabled(const AppHandle& app) {
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, run_key, value_name(app).c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr);
  return ok(status == ERROR_SUCCESS);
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
      return false;
    }
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
