#include "main/settings_file.h"

#include <nlohmann/json.hpp>

namespace balcora::commands {

std::optional<std::string> check_setting_key(std::string_view key) {
  if (key == "printer") return std::nullopt;
  return "Configuração não permitida: " + std::string(key);
}

SettingsMap parse_settings(std::string_view text) {
  // The JSON reader skips a byte-order mark, but the file never has one: such a file is not ours.
  if (text.starts_with("\xEF\xBB\xBF")) return {};
  // The JSON reader takes a NUL byte for the end of its input and would accept the object before
  // it; a NUL can only come after the object or inside a string, and both make the file not ours.
  if (text.find('\0') != std::string_view::npos) return {};
  const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return {};  // also the reader's "discarded" value of a parse error
  SettingsMap settings;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) return {};
    settings[key] = value.get<std::string>();
  }
  return settings;
}

std::string serialise_settings(const SettingsMap& settings) {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& [key, value] : settings) document[key] = value;
  // Text that reached us through the bridge is valid UTF-8; replacing keeps a malformed string
  // from throwing instead of being written.
  return document.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace balcora::commands
