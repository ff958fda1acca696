// Start with Windows: a value of the current user's Run key, named after the product, holding
// the quoted path of this executable. It exists only after the interface enables it; enabled
// means the value exists.

#include "framework/plugins/autostart_entry_store.h"

#include "platform/win32_text.h"

#include <windows.h>

#include <optional>

namespace balcora::framework::plugins {
namespace {

constexpr const wchar_t* run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring value_name(const AppHandle& app) { return platform::win32::wide(app.context().config->product_name); }

std::string registry_error(std::string_view action, LSTATUS status) {
  return "cannot " + std::string(action) + " the start-with-Windows entry: " +
         platform::win32::system_message(static_cast<DWORD>(status));
}

}  // namespace

CommandResult add_autostart_entry(const AppHandle& app, const std::optional<std::filesystem::path>& executable) {
  if (!executable) return fail("cannot start with Windows: the executable's path is unknown");
  const std::wstring command = L"\"" + executable->wstring() + L"\"";
  const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
  const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, run_key, value_name(app).c_str(), REG_SZ,
                                         command.c_str(), bytes);
  if (status != ERROR_SUCCESS) return fail(registry_error("write", status));
  return ok(nullptr);
}

CommandResult remove_autostart_entry(const AppHandle& app) {
  const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key, value_name(app).c_str());
  // No entry is not an error: it is already off.
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return fail(registry_error("remove", status));
  return ok(nullptr);
}

bool has_autostart_entry(const AppHandle& app) {
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, run_key, value_name(app).c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr);
  return status == ERROR_SUCCESS;
}

}  // namespace balcora::framework::plugins
