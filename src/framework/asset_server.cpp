/*
 * Turns a request path into the decompressed bytes and content type of one table entry.
 * serve_asset cleans the path with decode_request_path, builds its candidates and gives each the
 * table's spelling through to_table_path before looking it up. The first entry that is found and
 * decompresses wins, and its own path, not the request's, decides the type. No state is kept
 * between calls.
 */
#include "framework/asset_server.h"

#include <algorithm>
#include <array>
#include <utility>

namespace balcora::assets {
namespace {

// Returns -1 for a character that is no hex digit; percent_decode tests for that before it
// computes with the value.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must be present and valid: "%41" gives 4 * 16 + 1 = 65, an 'A', while "%4" and
    // "%zz" are copied as they stand. The text is decoded once, so "%2541" yields "%41".
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_ignoring_case(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  // Without this test the loop would read past the end of a file shorter than the prefix.
  if (bytes.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (ascii_lower(static_cast<char>(bytes[i])) != ascii_lower(prefix[i])) return false;
  }
  return true;
}

// The lower-case extension of the path's last component ("" when it has none).
std::string extension_of(std::string_view path) {
  // Only the last component counts, so the dot in "/v1.2/page" makes no extension.
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext{name.substr(dot + 1)};
  std::transform(ext.begin(), ext.end(), ext.begin(), ascii_lower);
  return ext;
}

// Keys are lower case because extension_of lowers what is compared with them. The size must equal
// the number of rows: a spare row would hold two empty texts, match a path without an extension
// and give it an empty type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypesByExtension{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"txt", "text/plain; charset=utf-8"},  // the export's page payloads
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"xml", "application/xml"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
    {"ttf", "font/ttf"},
    {"png", "image/png"},
    {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"gif", "image/gif"},
}};

}  // namespace

std::string decode_request_path(std::string_view request_path) {
  // The cut comes before decoding, so an encoded "%3F" stays part of the path.
  std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return percent_decode(path);
}

std::string to_table_path(std::string_view path) {
  std::string out;
  out.reserve(path.size() + 1);
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view component = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skipping these turns "a//./b" into "/a/b".
    if (component.empty() || component == ".") continue;
    out.push_back('/');
    out.append(component);
  }
  return out.empty() ? std::string{"/"} : out;
}

std::string content_type_for(std::string_view path, std::span<const std::uint8_t> bytes) {
  const std::string ext = extension_of(path);
  for (const auto& [known, type] : kTypesByExtension) {
    if (ext == known) return std::string{type};
  }
  if (starts_with_ignoring_case(bytes, "<!DOCTYPE html") || starts_with_ignoring_case(bytes, "<html")) {
    return "text/html; charset=utf-8";
  }
  return "application/octet-stream";
}

std::optional<ServedAsset> serve_asset(const AssetTable& table, std::string_view request_path) {
  std::string path = decode_request_path(request_path);
  if (path.empty()) {
    path = "index.html";
  } else if (path.front() == '/') {
    path.erase(0, 1);
  }

  // A request for "/quotes/" looks up "/quotes", "/quotes.html", "/quotes/index.html" and
  // "/index.html", in that order.
  const std::array<std::string, 4> candidates{path, path + ".html", path + "/index.html", "index.html"};
  for (const std::string& candidate : candidates) {
    std::string table_path = to_table_path(candidate);
    const CompressedEntry* entry = table.find(table_path);
    if (entry == nullptr) continue;
    auto bytes = decompress({entry->data, entry->size});
    if (!bytes) continue;  // an entry that does not decode is as good as absent
    // Computed before the return, which moves both table_path and the bytes away.
    std::string type = content_type_for(table_path, *bytes);
    return ServedAsset{std::move(table_path), std::move(*bytes), std::move(type)};
  }
  return std::nullopt;
}

}  // namespace balcora::assets
