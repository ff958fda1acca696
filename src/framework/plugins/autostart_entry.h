#pragma once
// The XDG autostart entry that starts this executable at login: the text of the desktop entry
// and where it lives. Pure, so the quoting rules are tested alone.

#include <filesystem>
#include <string>
#include <string_view>

namespace balcora::framework::plugins {

// A desktop entry string value: backslash, newline, tab and carriage return escaped.
std::string desktop_string_value(std::string_view text);

// One argument of an Exec key, before the string escaping: in double quotes, with '"', '`', '$'
// and '\' behind a backslash, and '%' doubled so it is never read as a field code.
std::string desktop_exec_argument(std::string_view argument);

// "[Desktop Entry]" with Type=Application, Name=<name>, Exec=<the quoted executable>,
// Terminal=false; no arguments are added.
std::string autostart_entry_text(std::string_view name, const std::filesystem::path& executable);

// "<config folder>/autostart/<name>.desktop"; a '/' in the name becomes '_'.
std::filesystem::path autostart_entry_path(const std::filesystem::path& config_folder, std::string_view name);

}  // namespace balcora::framework::plugins
