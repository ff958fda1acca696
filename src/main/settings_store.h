#pragma once
// settings_get and settings_set on a given configuration folder; the native commands pass the
// platform's folder, the tests a temporary one.

#include "framework/command.h"
#include "main/app_folder.h"
#include "main/settings_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace balcora::commands {

// The full path of settings.json, made after creating the folder with every missing parent (on
// every call); or the path or system error text.
std::variant<std::filesystem::path, std::string> settings_path(const AppFolder& folder);

// The settings as the file holds them now (a missing or malformed file holds none); or the error
// text of a folder, a read, or content that is not UTF-8.
std::variant<SettingsMap, std::string> read_settings(const AppFolder& folder);

// The stored text of `key`, or null when there is none.
framework::CommandResult get_setting(const AppFolder& folder, std::string_view key);

// Stores `value` under `key`, keeping the file's other entries, through a temporary file.
framework::CommandResult set_setting(const AppFolder& folder, std::string_view key, std::string_view value);

}  // namespace balcora::commands
