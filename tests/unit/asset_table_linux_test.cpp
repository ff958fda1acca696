/*
 * Checks the embedded asset table against the fixture files on disk, and then the hash functions
 * its lookup depends on. The files are read into a map that serves as the reference for lookup,
 * decompression, iteration and the script hashes. Small hand-made tables cover damaged and empty
 * data that the generated table does not contain. The hash tests compare compile-time with
 * run-time results and check that the extreme values still give indices inside the table.
 */
#include "framework/asset_table.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/asset_hash.h"
#include "framework/embedded_assets.h"

namespace balcora::assets {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector and no error, which then shows up as a byte
// mismatch in the comparing test.
Bytes read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

// The fixture export as read from disk: table path -> bytes.
std::map<std::string, Bytes> fixture_files() {
  const fs::path root = fs::path{BALCORA_TEST_FIXTURES} / "export";
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::recursive_directory_iterator{root}) {
    if (entry.is_regular_file()) {
      std::string path{"/"};
      // `generic_string` writes forward slashes, so a nested file becomes `/quotes/index.html`,
      // the form the table uses for its keys.
      path += fs::relative(entry.path(), root).generic_string();
      files[path] = read_bytes(entry.path());
    }
  }
  return files;
}

TEST(AssetTable, EveryFixtureFileIsFoundAndDecompressesToItsBytes) {
  const AssetTable table{test_asset_table};
  const auto files = fixture_files();
  // An empty or missing set of fixture files would let the loop below pass without checking
  // anything. The size comparison after it catches table entries that have no file.
  ASSERT_GE(files.size(), 12u);
  EXPECT_EQ(table.size(), files.size());
  for (const auto& [path, bytes] : files) {
    const CompressedEntry* entry = table.find(path);
    ASSERT_NE(entry, nullptr) << path;
    EXPECT_EQ(entry->path, path);
    // `find` gives the stored, still compressed entry, while `get` decompresses it, so both are
    // checked for each file.
    const auto got = table.get(path);
    ASSERT_TRUE(got.has_value()) << path;
    EXPECT_EQ(*got, bytes) << path;
  }
}

TEST(AssetTable, IterateYieldsEachFileOnceWithItsBytes) {
  const AssetTable table{test_asset_table};
  const auto files = fixture_files();
  std::map<std::string, Bytes> seen;
  table.iterate([&](std::string_view path, Bytes bytes) {
    // `emplace` reports false when the path is already in the map, which is how a repeated entry
    // is noticed.
    EXPECT_TRUE(seen.emplace(std::string{path}, std::move(bytes)).second) << "twice: " << path;
  });
  EXPECT_EQ(seen, files);
}

TEST(AssetTable, PathsMatchOnlyByteForByte) {
  const AssetTable table{test_asset_table};
  // The table does no decoding, case folding or index page search. `/quotes` and `/` find nothing
  // here; turning them into file names is the job of the code that serves requests.
  for (const std::string_view path : {"/Index.html", "/QUOTES/index.html", "/index.htm", "/index.html/", "index.html",
                                      "//index.html", "/quotes", "/quotes/", "", "/",
                                      "/files/nome%20com%20espa%C3%A7o.txt"}) {
    EXPECT_EQ(table.find(path), nullptr) << path;
    EXPECT_FALSE(table.get(path).has_value()) << path;
  }
}

TEST(AssetTable, ScriptHashesAreTheSortedSha256OfEveryScript) {
  // `sodium_init` returns 1 when the library is already initialised and -1 on failure, so both 0
  // and 1 are accepted.
  ASSERT_GE(sodium_init(), 0);
  std::vector<std::string> expected;
  for (const auto& [path, bytes] : fixture_files()) {
    if (!path.ends_with(".js")) continue;
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), bytes.data(), bytes.size());
    // The encoded length includes the terminating NUL: 32 digest bytes give 44 characters plus
    // one. That is why `text.data()` can be used as a C string below.
    std::array<char, sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)> text{};
    sodium_bin2base64(text.data(), text.size(), digest.data(), digest.size(), sodium_base64_VARIANT_ORIGINAL);
    expected.push_back("'sha256-" + std::string{text.data()} + "'");
  }
  // The directory walk and the map order files by path or not at all, while the table promises
  // hashes sorted by their text.
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(expected.size(), 2u);

  const AssetTable table{test_asset_table};
  // The list does not depend on the page; even a path that is not in the table gets all script
  // hashes.
  for (const std::string_view page : {"/index.html", "/quotes/view/index.html", "/nowhere"}) {
    const auto hashes = table.csp_hashes(page);
    ASSERT_EQ(std::vector<std::string>(hashes.begin(), hashes.end()), expected) << page;
    // Two quotes, the 7 characters of `sha256-` and 44 of base64 make 53.
    for (const auto hash : hashes) EXPECT_EQ(hash.size(), 53u) << hash;
  }
}

// Hand-made one-entry tables: with one entry and one bucket every path hashes to index 0.
constexpr Displacement kOneBucket[] = {{0, 0}};

TEST(AssetTable, UndecodableEntriesAnswerNothing) {
  const AssetTable fixture{test_asset_table};
  const CompressedEntry* css = fixture.find("/_next/static/chunks/0zbf28_80ie7g.css");
  ASSERT_NE(css, nullptr);
  Bytes with_stray_byte(css->data, css->data + css->size);
  // Must happen before `data()` is taken for the cases below, because growing the vector may move
  // its bytes.
  with_stray_byte.push_back(0);
  static constexpr std::uint8_t garbage[] = {0xff, 0xff, 0xff, 0xff, 0x00, 0x13, 0x37};

  const std::vector<std::pair<std::string, CompressedEntry>> cases{
      {"garbage", {"/broken", garbage, sizeof garbage}},
      {"truncated", {"/broken", css->data, css->size / 2}},
      {"empty", {"/broken", css->data, 0}},
      {"stray byte after the stream", {"/broken", with_stray_byte.data(), with_stray_byte.size()}},
  };
  for (const auto& [name, entry] : cases) {
    const AssetTableData data{0, kOneBucket, 1, &entry, 1, nullptr, 0};
    const AssetTable table{data};
    // A damaged entry is still found by its path. Only decompression fails, so `get` returns
    // nothing and `iterate` skips the entry without calling the visitor.
    EXPECT_NE(table.find("/broken"), nullptr) << name;
    EXPECT_FALSE(table.get("/broken").has_value()) << name;
    int visited = 0;
    table.iterate([&](std::string_view, Bytes) { ++visited; });
    EXPECT_EQ(visited, 0) << name;
  }
}

TEST(AssetTable, EmptyTableFindsNothing) {
  // The pointers are null and the counts zero, so a lookup must give up before it reads a bucket
  // or an entry.
  const AssetTableData data{0, nullptr, 0, nullptr, 0, nullptr, 0};
  const AssetTable table{data};
  EXPECT_EQ(table.find("/index.html"), nullptr);
  EXPECT_EQ(table.size(), 0u);
  EXPECT_TRUE(table.csp_hashes("/index.html").empty());
}

// The lookup hashes at run time with word loads and the generator may hash at compile time
// byte by byte; both must give the same value for every length and byte value.
TEST(AssetHash, RunTimeAndCompileTimeHashesAgree) {
  // The last three bytes include values above 127, which would hash differently if one of the two
  // versions treated characters as signed.
  static constexpr std::string_view kText = "/_next/static/chunks/0zbf28_80ie7g.css\x80\xff\x01";
  // `constexpr` forces this evaluation at compile time. The array has one slot more than the text
  // has characters, because both the empty prefix and the full text are hashed.
  constexpr auto kCompiled = [] {
    std::array<hashing::PathHash, kText.size() + 1> out{};
    for (std::size_t n = 0; n <= kText.size(); ++n) out[n] = hashing::hash_path(42, kText.substr(0, n));
    return out;
  }();
  const std::string text{kText};
  for (std::size_t n = 0; n <= text.size(); ++n) {
    const hashing::PathHash at_run_time = hashing::hash_path(42, std::string_view{text}.substr(0, n));
    EXPECT_EQ(at_run_time.g, kCompiled[n].g) << n;
    EXPECT_EQ(at_run_time.f1, kCompiled[n].f1) << n;
    EXPECT_EQ(at_run_time.f2, kCompiled[n].f2) << n;
  }
#if defined(__GLIBCXX__)
  // libstdc++ hashes strings with the same MurmurHash64A, which gives a reference value.
  for (std::size_t n = 0; n <= text.size(); ++n) {
    EXPECT_EQ(hashing::murmur64a(0x5eed, std::string_view{text}.substr(0, n)), std::_Hash_bytes(text.data(), n, 0x5eed))
        << n;
  }
#endif
}

// The lookup scales 32-bit words onto the table by multiplying, not dividing: the extremes of
// every part must still land inside it, and the scaling must reach the last index.
TEST(AssetHash, IndicesAndBucketsStayWithinTheTable) {
  constexpr std::uint32_t kMax = 0xffffffffu;
  struct Case {
    hashing::PathHash hash;
    Displacement d;
    std::size_t entries;
  };
  // A table with one entry allows only index 0, whatever the hash and displacement. 358 is the
  // largest index for 359 entries, and is used here as a displacement together with the largest
  // hash words.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0}, 1},
      {{kMax, kMax, kMax}, {kMax, kMax}, 1},
      {{kMax, kMax, kMax}, {0, 0}, 359},
      {{kMax, kMax, kMax}, {358, 358}, 359},
      {{kMax, 0, 0}, {0, 0}, 1u << 20},
  };
  for (const Case& c : cases) {
    EXPECT_LT(hashing::index_of(c.hash, c.d, c.entries), c.entries) << c.entries;
    const std::size_t buckets = hashing::bucket_count_for(c.entries);
    EXPECT_LT(hashing::bucket_of(c.hash, buckets), buckets) << c.entries;
  }
  // The largest word reaches the last slot but never the count itself: (2^32 - 1) × 359 / 2^32
  // rounds down to 358, and with 72 buckets the same calculation gives 71.
  EXPECT_EQ(hashing::index_of({0, kMax, 0}, {0, 0}, 359), 358u);
  EXPECT_EQ(hashing::bucket_of({kMax, 0, 0}, 72), 71u);
}

TEST(AssetHash, BucketsHoldAboutFiveEntries) {
  // The count is the number of entries divided by five, rounded up, and at least 1 so that an
  // empty table still has a bucket. 6 entries need 2 buckets, and 418 / 5 = 83.6 gives 84.
  EXPECT_EQ(hashing::bucket_count_for(0), 1u);
  EXPECT_EQ(hashing::bucket_count_for(1), 1u);
  EXPECT_EQ(hashing::bucket_count_for(5), 1u);
  EXPECT_EQ(hashing::bucket_count_for(6), 2u);
  EXPECT_EQ(hashing::bucket_count_for(418), 84u);
}

}  // namespace
}  // namespace balcora::assets
