/*
 * Finds embedded files by path and unpacks them with Brotli. find hashes the path with the table's
 * key, takes the displacement of its bucket and computes one index, so a lookup probes a single
 * entry. get and iterate hand their entries to decompress, which gives nullopt for data it cannot
 * decode completely.
 */
#include "framework/asset_table.h"

#include <brotli/decode.h>

#include <memory>

namespace balcora::assets {
namespace {

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};
using DecoderPtr = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

constexpr std::size_t kGrowthFactor = 4;

}  // namespace

std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> compressed) {
  DecoderPtr decoder{BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)};
  if (!decoder) return std::nullopt;

  // The size must not start at zero, since growth multiplies it and zero would stay zero. An input
  // of 100 bytes gets 100 bytes of room, then 400, then 1600.
  std::vector<std::uint8_t> out(compressed.size() == 0 ? 1 : compressed.size());
  std::size_t available_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  std::size_t written = 0;
  for (;;) {
    // Output pointers are worked out afresh in each round because resize may move the buffer; the
    // input pointer and count carry over, so the decoder resumes where it stopped.
    std::size_t available_out = out.size() - written;
    std::uint8_t* next_out = out.data() + written;
    const BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    written = static_cast<std::size_t>(next_out - out.data());
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (available_in != 0) return std::nullopt;  // stray bytes after the stream
        out.resize(written);
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        // The export's text compresses to about a quarter, so one step of four times usually
        // suffices; each step costs a fresh allocation, a copy and zero-filling.
        out.resize(out.size() * kGrowthFactor);
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:  // truncated
      case BROTLI_DECODER_RESULT_ERROR:
        return std::nullopt;
    }
  }
}

// Only the address is kept, so the data must outlive the table.
AssetTable::AssetTable(const AssetTableData& data) : data_(&data) {}

const CompressedEntry* AssetTable::find(std::string_view path) const {
  // With a count of zero the scaled index would still be 0 and read an element that is not there.
  if (data_->entry_count == 0 || data_->displacement_count == 0) return nullptr;
  const hashing::PathHash hash = hashing::hash_path(data_->hash_key, path);
  const Displacement d = data_->displacements[hashing::bucket_of(hash, data_->displacement_count)];
  const CompressedEntry& entry = data_->entries[hashing::index_of(hash, d, data_->entry_count)];
  // An unknown path also hashes to some entry, so only this comparison tells a hit from a miss.
  return entry.path == path ? &entry : nullptr;
}

// A missing path and an entry that fails to decompress both give nullopt.
std::optional<std::vector<std::uint8_t>> AssetTable::get(std::string_view path) const {
  const CompressedEntry* entry = find(path);
  if (entry == nullptr) return std::nullopt;
  return decompress({entry->data, entry->size});
}

void AssetTable::iterate(const std::function<void(std::string_view, std::vector<std::uint8_t>)>& visit) const {
  for (const CompressedEntry& entry : entries()) {
    // Generated entries always decode; one that does not is left out rather than shown empty.
    if (auto bytes = decompress({entry.data, entry.size})) visit(entry.path, std::move(*bytes));
  }
}

// Every page gets the same full list, whatever its path.
std::vector<std::string_view> AssetTable::csp_hashes(std::string_view /*page_path*/) const {
  return {data_->script_hashes, data_->script_hashes + data_->script_hash_count};
}

}  // namespace balcora::assets
