/*
 * Turns the built-in constants into the one context object the framework works from. The version
 * and development URL are checked first, and a malformed one throws before anything is built. The
 * icon is decoded last, and its failure is kept as text in the context instead of being thrown.
 */
#include "framework/context.h"

#include <charconv>
#include <stdexcept>

namespace balcora::framework {
namespace {

// Digits only, so the sign that from_chars would accept ("-1") is refused. "0" passes but "01"
// does not, and a number too large for int fails through the error from_chars returns.
bool parse_number(std::string_view text, int& out) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
  const auto first = text.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = text.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  Version v;
  if (!parse_number(text.substr(0, first), v.major) ||
      !parse_number(text.substr(first + 1, second - first - 1), v.minor) ||
      !parse_number(text.substr(second + 1), v.patch)) {
    return std::nullopt;
  }
  return v;
}

// The result points into the configuration's own array and is null for an unknown label.
const config::WindowConfig* AppContext::window(std::string_view label) const {
  for (std::size_t i = 0; i < config->window_count; ++i) {
    if (config->windows[i].label == label) return &config->windows[i];
  }
  return nullptr;
}

AppContext build_context(const config::AppConfigData& config, const assets::AssetTableData& assets,
                         std::span<const Grant> grants) {
  const auto version = parse_version(config.version);
  if (!version) throw std::runtime_error("malformed built-in version: " + std::string(config.version));
  // rfind with position 0 can match only at the start, so this is a prefix test.
  if (config.dev_url.rfind("http://", 0) != 0 && config.dev_url.rfind("https://", 0) != 0) {
    throw std::runtime_error("malformed built-in development URL: " + std::string(config.dev_url));
  }

  // The context keeps the address of config, which must therefore outlive it.
  AppContext context{&config, *version, nlohmann::json::parse(config.plugins_json), std::nullopt, {},
                     assets::AssetTable(assets), grants};

  // A missing or unusable icon is not fatal: the window simply has none.
  const int size = platform::window_icon_request_size(128);
  auto icon = platform::decode_window_icon({config.window_icon_png, config.window_icon_png_size}, size);
  if (auto* image = std::get_if<platform::RgbaImage>(&icon)) {
    context.window_icon = std::move(*image);
  } else {
    context.window_icon_error = "failed to load the default window icon from the application icon resource: " +
                                std::get<std::string>(icon);
  }
  return context;
}

}  // namespace balcora::framework
