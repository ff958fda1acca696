/*
 * Each call works from the disk afresh, with no settings held in memory between calls. A get
 * checks the key, loads the whole map and looks up one entry; a set loads the same map, changes
 * one entry and writes everything back. Errors travel as the string side of a variant until the
 * two commands turn them into failed results.
 */
#include "main/settings_store.h"

#include "main/file_io.h"
#include "platform/utf8_text.h"

#include <system_error>

namespace balcora::commands {

using framework::fail;
using framework::ok;

std::variant<std::filesystem::path, std::string> settings_path(const AppFolder& folder) {
  if (!folder.ok()) return folder.error;
  std::error_code error;
  std::filesystem::create_directories(folder.path, error);  // an existing folder is fine
  if (error) return error.message();
  return folder.path / settings_file_name;
}

std::variant<SettingsMap, std::string> read_settings(const AppFolder& folder) {
  auto path = settings_path(folder);
  if (const auto* error = std::get_if<std::string>(&path)) return *error;
  const FileBytes file = read_whole_file(std::get<std::filesystem::path>(path));
  // No file yet counts as empty settings, so the first set can create it.
  if (file.error == std::errc::no_such_file_or_directory) return SettingsMap{};
  if (file.error) return file.error.message();
  // Tested before parsing, because parse_settings answers malformed text with an empty map, which
  // set_setting would then write over the file.
  if (!platform::is_valid_utf8(file.bytes)) return std::string("stream did not contain valid UTF-8");
  return parse_settings(file.bytes);
}

framework::CommandResult get_setting(const AppFolder& folder, std::string_view key) {
  // Refusing first means a disallowed key does not even create the folder.
  if (auto refusal = check_setting_key(key)) return fail(std::move(*refusal));
  auto settings = read_settings(folder);
  if (auto* error = std::get_if<std::string>(&settings)) return fail(std::move(*error));
  const auto& map = std::get<SettingsMap>(settings);
  const auto entry = map.find(std::string(key));
  if (entry == map.end()) return ok(nullptr);
  return ok(entry->second);
}

framework::CommandResult set_setting(const AppFolder& folder, std::string_view key, std::string_view value) {
  if (auto refusal = check_setting_key(key)) return fail(std::move(*refusal));
  auto settings = read_settings(folder);
  // An unreadable file is never overwritten: it may hold settings we could not see.
  if (auto* error = std::get_if<std::string>(&settings)) return fail(std::move(*error));
  auto& map = std::get<SettingsMap>(settings);
  // Entries under other keys, even ones check_setting_key refuses, stay in the map and are written
  // back.
  map[std::string(key)] = std::string(value);
  const std::string bytes = serialise_settings(map);

  auto path = settings_path(folder);
  if (auto* error = std::get_if<std::string>(&path)) return fail(std::move(*error));
  const auto& target = std::get<std::filesystem::path>(path);
  const std::string error = replace_file_durably(target.parent_path() / settings_temporary_file_name, target, bytes);
  if (!error.empty()) return fail(error);
  return ok(nullptr);
}

}  // namespace balcora::commands
