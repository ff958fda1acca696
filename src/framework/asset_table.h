// The interface's static export, compressed and compiled into the executable as constant
// data, looked up by URL path through a perfect hash (see asset_hash.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/asset_hash.h"

namespace balcora::assets {

// One exported file: its path within the export ("/quotes/index.html") and its bytes
// compressed with Brotli.
struct CompressedEntry {
  std::string_view path;
  const std::uint8_t* data;
  std::size_t size;
};

// Constant data written by the generator. `entries` is in the order the perfect hash assigns;
// `displacements` holds one pair per bucket; `script_hashes` are the CSP source expressions
// ("'sha256-…'") of every script file, sorted.
struct AssetTableData {
  std::uint64_t hash_key;
  const Displacement* displacements;
  std::size_t displacement_count;
  const CompressedEntry* entries;
  std::size_t entry_count;
  const std::string_view* script_hashes;
  std::size_t script_hash_count;
};

// A cheap read-only view over the generated data. Keeps no state of its own, so it may be
// used from any thread at once.
class AssetTable {
 public:
  explicit AssetTable(const AssetTableData& data);

  // The entry stored under exactly this path (byte for byte), or nullptr.
  const CompressedEntry* find(std::string_view path) const;

  // The decompressed bytes of the entry, or nullopt when absent or not decodable.
  // Decompresses anew on every call: nothing is cached.
  std::optional<std::vector<std::uint8_t>> get(std::string_view path) const;

  // Every (path, decompressed bytes) pair, in table order.
  void iterate(const std::function<void(std::string_view, std::vector<std::uint8_t>)>& visit) const;

  // The hashes a page's Content-Security-Policy would allow: every script's, then the page's
  // own. The export gives no page hashes of its own, so every page gets the script hashes.
  std::vector<std::string_view> csp_hashes(std::string_view page_path) const;

  std::span<const CompressedEntry> entries() const { return {data_->entries, data_->entry_count}; }
  std::size_t size() const { return data_->entry_count; }

 private:
  const AssetTableData* data_;
};

// Brotli-decompresses a whole stream; nullopt when it is corrupt, truncated or followed by
// stray bytes. The output buffer starts at the compressed length and grows as needed.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> compressed);

}  // namespace balcora::assets
