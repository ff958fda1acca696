#pragma once
// The application context: configuration, capability and asset table, built once at start-up
// from constant data and then handed, whole, to the framework.

#include "framework/app_config.h"
#include "framework/asset_table.h"
#include "framework/capabilities.h"
#include "platform/window_icon.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>

namespace balcora::framework {

struct Version {
  int major = 0;
  int minor = 0;
  int patch = 0;
};

// "0.2.1" -> {0, 2, 1}; nothing for anything but three dot-separated decimal numbers.
std::optional<Version> parse_version(std::string_view text);

struct AppContext {
  const config::AppConfigData* config;
  Version version;
  nlohmann::json plugins;  // plug-in name -> settings object
  std::optional<platform::RgbaImage> window_icon;
  std::string window_icon_error;  // why there is no icon, when there is none
  assets::AssetTable assets;
  std::span<const Grant> grants;

  bool has_plugin_config(std::string_view plugin) const { return plugins.contains(std::string(plugin)); }
  const config::WindowConfig* window(std::string_view label) const;
};

// Builds the context. Throws std::runtime_error only when a built-in constant is malformed.
AppContext build_context(const config::AppConfigData& config, const assets::AssetTableData& assets,
                         std::span<const Grant> grants);

}  // namespace balcora::framework
