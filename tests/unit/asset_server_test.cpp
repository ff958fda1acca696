/*
 * Checks how a request string is turned into one embedded file and its content type. Requests go
 * through `serve_asset` over the compressed test table, and the path and bytes that come back are
 * compared with the same files read from the fixture export on disk. Type selection is also tested
 * directly, with made-up paths and leading bytes. A hand-built table with a single entry shows
 * what happens when the root page, the usual last resort, does not exist.
 */
#include "framework/asset_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/embedded_assets.h"

namespace balcora::assets {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

Bytes fixture_bytes(std::string_view table_path) {
  // The leading `/` is cut off because appending an absolute path with `/` would replace the
  // fixture folder instead of extending it. An empty `table_path` would make `substr` throw.
  std::ifstream in(fs::path{BALCORA_TEST_FIXTURES} / "export" / fs::path{table_path.substr(1)}, std::ios::binary);
  EXPECT_TRUE(in.good()) << table_path;
  return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

// `served` holds the expected table path in one test and the expected content type in another.
struct ServeCase {
  std::string_view request;
  std::string_view served;
};

TEST(ServeAsset, RequestsAreAnsweredByTheFirstMatchingCandidate) {
  const AssetTable table{test_asset_table};
  // The query is cut off before percent-decoding. `/quotes/view?/index.txt` therefore asks for
  // `/quotes/view`, while in `/quotes/view%3F/index.txt` the question mark becomes part of a name
  // that no entry has, so the root page answers. A decoded `%2F`, in contrast, acts as a
  // separator: `/quotes%2F` behaves like `/quotes/`.
  const ServeCase cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/quotes", "/quotes/index.html"},
      {"/quotes/", "/quotes/index.html"},
      {"/quotes/view?id=3", "/quotes/view/index.html"},
      {"/quotes/view/?id=3#items", "/quotes/view/index.html"},
      {"/quotes/view/index.txt?_rsc=1x2y", "/quotes/view/index.txt"},
      {"/_next/static/chunks/abc123.js#top", "/_next/static/chunks/abc123.js"},
      {"//quotes//./view", "/quotes/view/index.html"},
      // path + ".html" comes before path + "/index.html"
      {"/404", "/404.html"},
      {"/404/", "/404.html"},
      {"/404/index.html", "/404/index.html"},
      {"/files/nome%20com%20espa%C3%A7o.txt", "/files/nome com espaço.txt"},
      {"/files/nome com espaço.txt", "/files/nome com espaço.txt"},
      // "%.t" is no escape and stays as written; "%25" is the escaped "%"
      {"/files/100%.txt", "/files/100%.txt"},
      {"/files/100%25.txt", "/files/100%.txt"},
      // a name that differs only in case, a mistyped chunk, an unknown route: the root page
      {"/QUOTES", "/index.html"},
      {"/_next/static/chunks/abc124.js", "/index.html"},
      {"/does/not/exist", "/index.html"},
      {"/quotes/view?/index.txt", "/quotes/view/index.html"},
      {"/quotes/view%3F/index.txt", "/index.html"},
      // one trailing "/" only
      {"/quotes//", "/quotes/index.html"},
      {"/quotes%2F", "/quotes/index.html"},
  };
  for (const auto& [request, served] : cases) {
    const auto asset = serve_asset(table, request);
    // Must stop the test on failure, since the next lines dereference `asset`.
    ASSERT_TRUE(asset.has_value()) << request;
    EXPECT_EQ(asset->path, served) << request;
    EXPECT_EQ(asset->bytes, fixture_bytes(served)) << request;
  }
}

TEST(ServeAsset, DotDotNeverClimbsOutOfTheTable) {
  const AssetTable table{test_asset_table};
  // Resolving `/quotes/view/../index.html` would give `/quotes/index.html`, which exists, so
  // getting the root page proves that nothing is resolved. Encoded dots and slashes are treated
  // like plain ones, and the `%5c` requests also end at the root page.
  for (const std::string_view request :
       {"/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/quotes/..%2F..%2Findex.html", "/quotes/view/../index.html",
        "/..", "/%2E%2E%2Findex.html", "/quotes/%2e%2e", "/..%5c..%5cindex.html"}) {
    const auto asset = serve_asset(table, request);
    ASSERT_TRUE(asset.has_value()) << request;
    // ".." is a literal component: no entry has one, so only the root page can answer.
    EXPECT_EQ(asset->path, "/index.html") << request;
  }
}

TEST(ServeAsset, StylesheetIsServedByteForByteWithItsType) {
  const AssetTable table{test_asset_table};
  const auto asset = serve_asset(table, "/_next/static/chunks/0zbf28_80ie7g.css");
  ASSERT_TRUE(asset.has_value());
  EXPECT_EQ(asset->bytes, fixture_bytes("/_next/static/chunks/0zbf28_80ie7g.css"));
  EXPECT_EQ(asset->content_type, "text/css; charset=utf-8");
}

TEST(ServeAsset, ServedTypesFollowTheFileName) {
  const AssetTable table{test_asset_table};
  // The second value of each case is the content type here, not a path. For `/quotes` the type
  // comes from the file found, `/quotes/index.html`, as the request has no extension.
  const ServeCase cases[] = {
      {"/quotes", "text/html; charset=utf-8"},
      {"/quotes/view/index.txt", "text/plain; charset=utf-8"},
      {"/_next/static/chunks/abc123.js", "text/javascript; charset=utf-8"},
      {"/_next/static/media/font.woff2", "font/woff2"},
      {"/icon.svg", "image/svg+xml"},
      {"/manifest.webmanifest", "application/manifest+json"},
  };
  for (const auto& [request, type] : cases) {
    const auto asset = serve_asset(table, request);
    ASSERT_TRUE(asset.has_value()) << request;
    EXPECT_EQ(asset->content_type, type) << request;
  }
}

TEST(ServeAsset, TableWithoutRootPageAnswersNotFound) {
  const AssetTable fixture{test_asset_table};
  const CompressedEntry* css = fixture.find("/_next/static/chunks/0zbf28_80ie7g.css");
  ASSERT_NE(css, nullptr);
  // Borrows the compressed bytes of the fixture entry under a new path. The table data in turn
  // points at this entry and at `one_bucket`, so these locals must outlive `table`.
  const CompressedEntry only{"/site.css", css->data, css->size};
  // With one entry and one bucket every path lands on the stylesheet. `/quotes` is refused only
  // because the lookup also compares the stored path.
  constexpr Displacement one_bucket[] = {{0, 0}};
  const AssetTableData data{0, one_bucket, 1, &only, 1, nullptr, 0};
  const AssetTable table{data};

  EXPECT_TRUE(serve_asset(table, "/site.css").has_value());
  EXPECT_TRUE(serve_asset(table, "/site.css?v=2").has_value());
  // An unknown path normally ends at `/index.html`. This table has none, so the answer is empty
  // and the caller has to handle that.
  EXPECT_FALSE(serve_asset(table, "/").has_value());
  EXPECT_FALSE(serve_asset(table, "/quotes").has_value());
}

struct TypeCase {
  std::string_view path;
  std::string_view bytes;
  std::string_view type;
};

TEST(ContentType, ChosenByExtensionThenBySniffing) {
  // The extension is taken from the last path component, so `/dir.html/blob` has none, and its
  // case is ignored. Sniffing ignores case too, but the match must start at the first byte and be
  // complete: ` <html>` with a leading space and the cut-off `<htm` both stay
  // `application/octet-stream`.
  const TypeCase cases[] = {
      {"/index.html", "", "text/html; charset=utf-8"},
      {"/a/chunk.js", "", "text/javascript; charset=utf-8"},
      {"/a/module.mjs", "", "text/javascript; charset=utf-8"},
      {"/a/style.css", "", "text/css; charset=utf-8"},
      {"/route/__next._tree.txt", "", "text/plain; charset=utf-8"},
      {"/build/manifest.json", "", "application/json"},
      {"/a/chunk.js.map", "", "application/json"},
      {"/manifest.webmanifest", "", "application/manifest+json"},
      {"/sitemap.xml", "", "application/xml"},
      {"/media/geist.woff2", "", "font/woff2"},
      {"/media/geist.woff", "", "font/woff"},
      {"/icon-192.png", "", "image/png"},
      {"/icon.svg", "", "image/svg+xml"},
      {"/favicon.ico", "", "image/x-icon"},
      {"/photo.jpg", "", "image/jpeg"},
      {"/photo.webp", "", "image/webp"},
      {"/anim.gif", "", "image/gif"},
      {"/LOGO.PNG", "", "image/png"},
      // a known extension wins over the bytes
      {"/data.json", "<!DOCTYPE html>", "application/json"},
      // no or unknown extension: sniffed
      {"/page", "<!DOCTYPE html><html></html>", "text/html; charset=utf-8"},
      {"/page.tmpl", "<!doctype HTML>", "text/html; charset=utf-8"},
      {"/page", "<HTML lang=\"pt\">", "text/html; charset=utf-8"},
      {"/dir.html/blob", "PK\x03\x04", "application/octet-stream"},
      {"/page", "<htm", "application/octet-stream"},
      {"/page", " <html>", "application/octet-stream"},
      {"/empty", "", "application/octet-stream"},
  };
  for (const auto& [path, bytes, type] : cases) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(content_type_for(path, {data, bytes.size()}), type) << path << " / " << bytes;
  }
}

}  // namespace
}  // namespace balcora::assets
