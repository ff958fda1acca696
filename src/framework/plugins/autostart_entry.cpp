/*
 * Builds the file path and the content of a desktop entry by plain string work, without touching
 * the disk. The executable passes through two layers, first the Exec quoting and then the string
 * escaping.
 */
#include "framework/plugins/autostart_entry.h"

#include <algorithm>

namespace balcora::framework::plugins {

std::string desktop_string_value(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string desktop_exec_argument(std::string_view argument) {
  std::string out = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
    // The sign itself is already appended, so this adds the second one: 50% becomes 50%%.
    if (c == '%') out += '%';
  }
  out += '"';
  return out;
}

// For /opt/a$b the quoting gives "/opt/a\$b" and the escaping then gives "/opt/a\\$b". Swapping
// the two steps would leave the quoting's own backslashes unescaped.
std::string autostart_entry_text(std::string_view name, const std::filesystem::path& executable) {
  // The string escaping applies after the quoting: a backslash in the path ends up as four.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + desktop_string_value(name) + "\n"
         "Exec=" + desktop_string_value(desktop_exec_argument(executable.string())) + "\n"
         "Terminal=false\n";
}

std::filesystem::path autostart_entry_path(const std::filesystem::path& config_folder, std::string_view name) {
  std::string file(name);
  // A slash would otherwise add a folder level: A/B gives A_B.desktop.
  std::replace(file.begin(), file.end(), '/', '_');
  return config_folder / "autostart" / (file + ".desktop");
}

}  // namespace balcora::framework::plugins
