// balcora_asset_gen: turns the interface's static export into a C++ file that defines the
// embedded asset table (framework/asset_table.h) as constant data.
//
//   balcora_asset_gen --export DIR --out FILE.cpp --symbol NAME
//
// Every file under DIR is Brotli-compressed and placed by a perfect hash (framework/asset_hash.h)
// at the index the run-time lookup computes for its path. The output depends on nothing but
// the files' paths and bytes, so equal exports give equal tables.
#include <brotli/encode.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "framework/asset_hash.h"

namespace fs = std::filesystem;
using balcora::assets::Displacement;
namespace hashing = balcora::assets::hashing;

namespace {

// Errors as values: either the result or a message for the user.
template <typename T>
using Result = std::variant<T, std::string>;

template <typename T>
const std::string* error_of(const Result<T>& result) {
  return std::get_if<std::string>(&result);
}

struct Options {
  fs::path export_dir;
  fs::path out_file;
  std::string symbol;
};

struct ExportFile {
  std::string table_path;  // "/quotes/index.html"
  fs::path source;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> compressed;
};

struct Layout {
  std::uint64_t key = 0;
  std::vector<Displacement> displacements;
  std::vector<std::size_t> file_at_index;  // table index -> position in the sorted file list
};

constexpr std::uint64_t kFirstHashKey = 0x5a17c0deb4a1c0daULL;
constexpr int kHashKeyAttempts = 1000;

bool is_identifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

Result<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return "missing value after " + std::string{flag};
    const char* value = argv[++i];
    if (flag == "--export") {
      options.export_dir = value;
    } else if (flag == "--out") {
      options.out_file = value;
    } else if (flag == "--symbol") {
      options.symbol = value;
    } else {
      return "unknown option " + std::string{flag};
    }
  }
  if (options.export_dir.empty() || options.out_file.empty() || options.symbol.empty()) {
    return std::string{"usage: balcora_asset_gen --export DIR --out FILE.cpp --symbol NAME"};
  }
  if (!is_identifier(options.symbol)) return "the symbol \"" + options.symbol + "\" is not a C++ identifier";
  return options;
}

bool is_within(const fs::path& root, const fs::path& path) {
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// Walks `dir` in name order. A symbolic link is followed only when it resolves inside the
// export, and never into a folder that encloses it (a loop); sockets, devices and pipes are
// not files of the export and are left out. `enclosing` holds the resolved folders above.
void collect_files(const fs::path& root, const fs::path& dir, const std::string& prefix,
                   std::vector<fs::path>& enclosing, std::vector<ExportFile>& files) {
  std::vector<fs::directory_entry> entries{fs::directory_iterator{dir}, fs::directory_iterator{}};
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename().native() < b.path().filename().native(); });
  for (const fs::directory_entry& entry : entries) {
    const std::string table_path = prefix + "/" + entry.path().filename().native();
    fs::path target = entry.path();
    if (entry.is_symlink()) {
      std::error_code error;
      target = fs::canonical(entry.path(), error);
      if (error || !is_within(root, target)) {
        std::cerr << "balcora_asset_gen: skipping " << table_path << ": broken link or link out of the export\n";
        continue;
      }
    }
    const fs::file_status status = fs::status(target);
    if (fs::is_regular_file(status)) {
      files.push_back(ExportFile{table_path, target, {}, {}});
    } else if (fs::is_directory(status)) {
      const fs::path resolved = fs::canonical(target);
      if (std::find(enclosing.begin(), enclosing.end(), resolved) != enclosing.end()) {
        std::cerr << "balcora_asset_gen: skipping " << table_path << ": link loop\n";
        continue;
      }
      enclosing.push_back(resolved);
      collect_files(root, target, table_path, enclosing, files);
      enclosing.pop_back();
    } else {
      std::cerr << "balcora_asset_gen: skipping " << table_path << ": not a regular file\n";
    }
  }
}

Result<std::vector<ExportFile>> list_export(const fs::path& export_dir) {
  std::error_code error;
  if (!fs::is_directory(export_dir, error)) {
    return "the export folder " + export_dir.string() +
           " does not exist or is not a folder (build the interface first)";
  }
  const fs::path root = fs::canonical(export_dir);
  std::vector<fs::path> enclosing{root};
  std::vector<ExportFile> files;
  try {
    collect_files(root, root, "", enclosing, files);
  } catch (const fs::filesystem_error& e) {
    return std::string{"cannot read the export: "} + e.what();
  }
  if (files.empty()) return "the export folder " + export_dir.string() + " holds no files";
  // Sorted by the table path's bytes, so the output never depends on the walk.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.table_path < b.table_path; });
  return files;
}

std::optional<std::vector<std::uint8_t>> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::vector<std::uint8_t>> brotli_compress(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16);
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                             bytes.data(), &size, out.data())) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

// Reads and compresses every file; quality 11 is slow, so the files are shared among threads.
Result<std::monostate> load_and_compress(std::vector<ExportFile>& files) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::string> errors(files.size());
  auto work = [&] {
    for (std::size_t i = next++; i < files.size() && !failed; i = next++) {
      auto bytes = read_file(files[i].source);
      if (!bytes) {
        errors[i] = "cannot read " + files[i].source.string();
      } else if (auto compressed = brotli_compress(*bytes)) {
        files[i].bytes = std::move(*bytes);
        files[i].compressed = std::move(*compressed);
        continue;
      } else {
        errors[i] = "cannot compress " + files[i].table_path;
      }
      failed = true;
    }
  };
  const unsigned thread_count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::jthread> threads;
  for (unsigned t = 0; t < thread_count; ++t) threads.emplace_back(work);
  threads.clear();  // joins
  for (const std::string& error : errors) {
    if (!error.empty()) return error;
  }
  return std::monostate{};
}

// The CSP source expression of one script: "'sha256-" + base64(SHA-256) + "'".
std::string script_hash(const std::vector<std::uint8_t>& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, bytes.data(), bytes.size());
  char base64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(base64, sizeof base64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string{base64} + "'";
}

std::vector<std::string> script_hashes(const std::vector<ExportFile>& files) {
  std::vector<std::string> hashes;
  for (const ExportFile& file : files) {
    if (file.table_path.ends_with(".js")) hashes.push_back(script_hash(file.bytes));
  }
  std::sort(hashes.begin(), hashes.end());
  return hashes;
}

// Hash and displace with one key: buckets are placed largest first, each with the first
// pair (d1, d2) that puts all its paths on free, distinct indices.
std::optional<Layout> place_with_key(const std::vector<ExportFile>& files, std::uint64_t key) {
  const std::size_t n = files.size();
  const std::size_t bucket_count = hashing::bucket_count_for(n);
  std::vector<hashing::PathHash> hashes;
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < n; ++i) {
    hashes.push_back(hashing::hash_path(key, files[i].table_path));
    buckets[hashing::bucket_of(hashes.back(), bucket_count)].push_back(i);
  }
  std::vector<std::size_t> order(bucket_count);
  for (std::size_t b = 0; b < bucket_count; ++b) order[b] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

  constexpr std::size_t kFree = static_cast<std::size_t>(-1);
  Layout layout{key, std::vector<Displacement>(bucket_count, Displacement{0, 0}), std::vector<std::size_t>(n, kFree)};
  std::vector<std::uint64_t> tried_at(n, 0);  // which attempt last claimed an index, to spot clashes within a bucket
  std::uint64_t attempt = 0;
  std::vector<std::size_t> indices;
  for (std::size_t b : order) {
    if (buckets[b].empty()) break;  // sorted by size: the rest are empty too
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        ++attempt;
        indices.clear();
        for (std::size_t file : buckets[b]) {
          const std::size_t index = hashing::index_of(hashes[file], Displacement{d1, d2}, n);
          if (layout.file_at_index[index] != kFree || tried_at[index] == attempt) break;
          tried_at[index] = attempt;
          indices.push_back(index);
        }
        if (indices.size() != buckets[b].size()) continue;
        for (std::size_t k = 0; k < indices.size(); ++k) layout.file_at_index[indices[k]] = buckets[b][k];
        layout.displacements[b] = Displacement{d1, d2};
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  return layout;
}

Result<Layout> place(const std::vector<ExportFile>& files) {
  for (int attempt = 0; attempt < kHashKeyAttempts; ++attempt) {
    if (auto layout = place_with_key(files, kFirstHashKey + static_cast<std::uint64_t>(attempt))) return *layout;
  }
  return std::string{"found no perfect hash for the export"};
}

// Bytes as a C++ string literal split over lines. Octal escapes always take three digits,
// so a following digit can never extend them.
void append_literal(std::string& out, const std::uint8_t* bytes, std::size_t size) {
  constexpr std::size_t kLineWidth = 120;
  static constexpr char kOctal[] = "01234567";
  out += '"';
  std::size_t line = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t c = bytes[i];
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
      line += 1;
    } else {
      out += '\\';
      out += kOctal[c >> 6];
      out += kOctal[(c >> 3) & 7];
      out += kOctal[c & 7];
      line += 4;
    }
    if (line >= kLineWidth && i + 1 < size) {
      out += "\"\n\"";
      line = 0;
    }
  }
  out += '"';
}

std::string literal(std::string_view text) {
  std::string out;
  append_literal(out, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return out;
}

std::string generate_source(const std::vector<ExportFile>& files, const Layout& layout,
                            const std::vector<std::string>& hashes, const std::string& symbol) {
  std::string out;
  std::size_t compressed_total = 0;
  for (const ExportFile& file : files) compressed_total += file.compressed.size();
  out.reserve(compressed_total * 3 + files.size() * 200 + 4096);

  out += "// Generated by balcora_asset_gen from the static export; do not edit.\n";
  out += "// The bytes are written as long string literals, which compile far faster than arrays of numbers.\n";
  out += "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n\n";
  out += "#include \"framework/asset_table.h\"\n\nnamespace {\n\n";

  for (std::size_t index = 0; index < layout.file_at_index.size(); ++index) {
    const ExportFile& file = files[layout.file_at_index[index]];
    out += "const unsigned char data_" + std::to_string(index) + "[] =\n";
    append_literal(out, file.compressed.data(), file.compressed.size());
    out += ";\n\n";
  }

  out += "const balcora::assets::Displacement displacements[] = {\n";
  for (const Displacement& d : layout.displacements) {
    out += "    {" + std::to_string(d.d1) + "u, " + std::to_string(d.d2) + "u},\n";
  }
  out += "};\n\nconst balcora::assets::CompressedEntry entries[] = {\n";
  for (std::size_t index = 0; index < layout.file_at_index.size(); ++index) {
    const ExportFile& file = files[layout.file_at_index[index]];
    out += "    {std::string_view{" + literal(file.table_path) + ", " + std::to_string(file.table_path.size()) +
           "}, data_" + std::to_string(index) + ", " + std::to_string(file.compressed.size()) + "},\n";
  }
  out += "};\n\n";
  if (!hashes.empty()) {
    out += "const std::string_view script_hashes[] = {\n";
    for (const std::string& hash : hashes) out += "    " + literal(hash) + ",\n";
    out += "};\n\n";
  }
  out += "}  // namespace\n\n";
  out += "namespace balcora::assets {\n\nextern const AssetTableData " + symbol + ";\n";
  out += "const AssetTableData " + symbol + "{\n";
  out += "    " + std::to_string(layout.key) + "ULL,\n";
  out += "    displacements, " + std::to_string(layout.displacements.size()) + ",\n";
  out += "    entries, " + std::to_string(files.size()) + ",\n";
  out += hashes.empty() ? std::string{"    nullptr, 0,\n"}
                        : "    script_hashes, " + std::to_string(hashes.size()) + ",\n";
  out += "};\n\n}  // namespace balcora::assets\n";
  return out;
}

// Written beside the target and renamed over it, so a failed run never leaves half a table
// that the build would take as up to date.
Result<std::monostate> write_file(const fs::path& path, const std::string& text) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  fs::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) return "cannot write " + temporary.string();
  }
  fs::rename(temporary, path, error);
  if (error) return "cannot write " + path.string() + ": " + error.message();
  return std::monostate{};
}

int fail(const std::string& message) {
  std::cerr << "balcora_asset_gen: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Result<Options> options = parse_options(argc, argv);
  if (const std::string* error = error_of(options)) return fail(*error);
  const Options& opts = std::get<Options>(options);
  if (sodium_init() < 0) return fail("cannot initialise libsodium");

  Result<std::vector<ExportFile>> listed = list_export(opts.export_dir);
  if (const std::string* error = error_of(listed)) return fail(*error);
  std::vector<ExportFile>& files = std::get<std::vector<ExportFile>>(listed);

  if (auto loaded = load_and_compress(files); error_of(loaded)) return fail(*error_of(loaded));
  const Result<Layout> layout = place(files);
  if (const std::string* error = error_of(layout)) return fail(*error);

  const std::string source = generate_source(files, std::get<Layout>(layout), script_hashes(files), opts.symbol);
  if (auto written = write_file(opts.out_file, source); error_of(written)) return fail(*error_of(written));

  std::size_t bytes = 0;
  std::size_t compressed = 0;
  for (const ExportFile& file : files) {
    bytes += file.bytes.size();
    compressed += file.compressed.size();
  }
  const double percent = bytes == 0 ? 0.0 : 100.0 * static_cast<double>(compressed) / static_cast<double>(bytes);
  std::printf("balcora_asset_gen: %s: %zu files, %zu bytes, %zu compressed (%.1f %%)\n", opts.symbol.c_str(),
              files.size(), bytes, compressed, percent);
  return 0;
}
