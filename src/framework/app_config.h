#pragma once
// The application's configuration as constant data. The values are generated at build time from
// context/app.json (see context/gen/context_gen.cpp); nothing here is read at run time.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace balcora::config {

struct WindowConfig {
  std::string_view label;
  std::string_view url;
  std::string_view title;
  int width;
  int height;
  int min_width;
  int min_height;
  bool center;
};

struct PackageInfo {
  std::string_view name;
  std::string_view version;
  std::string_view description;
  std::string_view package_name;
};

struct AppConfigData {
  std::string_view product_name;
  std::string_view version;
  std::string_view identifier;
  std::string_view dev_url;
  const WindowConfig* windows;
  std::size_t window_count;
  // The plug-in configuration map as JSON text: plug-in name -> settings object.
  std::string_view plugins_json;
  PackageInfo package;
  // The executable's own icon (PNG); empty when the build carries none.
  const std::uint8_t* window_icon_png;
  std::size_t window_icon_png_size;
};

// Defined by the generated configuration source.
extern const AppConfigData app_config_data;

}  // namespace balcora::config
