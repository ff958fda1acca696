// Answers the web view's requests for the application's own origin from the asset table.
// Pure: no I/O beyond the constant table, so it is tested without a web view.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/asset_table.h"

namespace balcora::assets {

struct ServedAsset {
  std::string path;  // the table path that answered ("/quotes/index.html")
  std::vector<std::uint8_t> bytes;
  std::string content_type;
};

// `request_path` is the URI's path, possibly followed by "?query" and "#fragment".
// Tries the path, then path + ".html", then path + "/index.html", then the root page
// "index.html"; nullopt only when the table holds no root page.
std::optional<ServedAsset> serve_asset(const AssetTable& table, std::string_view request_path);

// The request path reduced to what the lookup sees: query and fragment dropped, one
// trailing "/" dropped, percent-decoded (an invalid escape stays as written).
std::string decode_request_path(std::string_view request_path);

// A relative path as a table path: its components joined by "/" behind a leading "/".
// Empty components and "." are dropped; ".." stays a literal component, so a path can only
// ever name an entry of the table and never climbs.
std::string to_table_path(std::string_view path);

// Chosen from the file name's extension; for an unknown one the bytes are sniffed for HTML.
std::string content_type_for(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace balcora::assets
