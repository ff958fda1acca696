#pragma once
// The text of the device's settings file: which keys may be used, how the file is read and how it
// is written. Pure functions; the file itself is handled by settings_store.h.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace balcora::commands {

// Setting key to setting text, in ascending byte order of the key.
using SettingsMap = std::map<std::string, std::string>;

inline constexpr std::string_view settings_file_name = "settings.json";
inline constexpr std::string_view settings_temporary_file_name = "settings.json.tmp";

// Nothing when `key` may be read and written ("printer" only); otherwise the refusal text
// "Configuração não permitida: <key>".
std::optional<std::string> check_setting_key(std::string_view key);

// The entries of a JSON object whose values are all strings, white space around it allowed; a
// key given twice keeps its last value. Anything else (not JSON, not an object, a value that is
// not a string, text after the object, an empty or truncated file) reads as no entries at all:
// the next write then replaces the file.
SettingsMap parse_settings(std::string_view text);

// The file's layout: "{", then per entry a line feed, two blanks, "key": "value" with a comma
// after all but the last, then a line feed and "}" with no line feed after it. Standard JSON
// escaping; non-ASCII text is written as UTF-8.
std::string serialise_settings(const SettingsMap& settings);

}  // namespace balcora::commands
