// What the update server publishes: release versions and their order, and latest.json.

#include "framework/plugins/updater_manifest.h"
#include "framework/plugins/updater_version.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace balcora::framework::updater;

// Accepted texts are checked by writing the parsed version back out, refused ones by their error.
TEST(UpdaterVersion, Parsing) {
  struct Case {
    std::string_view text;
    // The text to_string gives back, which can differ from the input: "v0.3.0" becomes "0.3.0".
    std::optional<std::string> canonical;  // nothing when refused
  };
  // One lower-case "v" may lead and is dropped; "V" and "vv" are refused. Leading zeros are
  // refused in the three numbers ("01.2.3") and in a numeric pre-release part ("1.2.3-01"). Empty
  // pre-release or build parts are refused too. The long run of nines does not fit a signed 64-bit
  // integer and must be an error, not a wrapped number.
  const Case cases[] = {
      {"0.2.1", "0.2.1"},
      {"v0.3.0", "0.3.0"},
      {"10.20.30", "10.20.30"},
      {"1.0.0-beta.2", "1.0.0-beta.2"},
      {"1.0.0-rc.1+build.7", "1.0.0-rc.1+build.7"},
      {"1.0.0+20250131", "1.0.0+20250131"},
      {"0.3", std::nullopt},
      {"0.3.0.1", std::nullopt},
      {"V0.3.0", std::nullopt},
      {"vv0.3.0", std::nullopt},
      {"01.2.3", std::nullopt},
      {"1.2.3-01", std::nullopt},
      {"1.2.3-", std::nullopt},
      {"1.2.3-beta..1", std::nullopt},
      {"1.2.3+", std::nullopt},
      {"1.2.x", std::nullopt},
      {" 1.2.3", std::nullopt},
      {"", std::nullopt},
      {"99999999999999999999.0.0", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_semver(c.text);
    if (c.canonical) {
      // Stops the test before the value of a failed parse is dereferenced.
      ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error;
      EXPECT_EQ(to_string(*parsed.value), *c.canonical);
    } else {
      EXPECT_FALSE(parsed.ok()) << c.text;
      // The error has to quote the refused text, so that a reader of the message can see what was
      // published.
      EXPECT_NE(parsed.error.find(std::string(c.text)), std::string::npos) << parsed.error;
    }
  }
}

TEST(UpdaterVersion, Precedence) {
  struct Case {
    std::string_view lower;
    std::string_view higher;
  };
  // Each pair in the order of precedence of the semantic-versioning rules.
  const Case ordered[] = {
      {"0.2.1", "0.2.2"},
      {"0.2.1", "0.3.0"},
      {"0.2.1", "1.0.0"},
      {"0.2.9", "0.2.10"},
      {"0.9.0", "0.10.0"},
      {"1.0.0-alpha", "1.0.0"},
      {"1.0.0-alpha", "1.0.0-alpha.1"},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta"},
      {"1.0.0-alpha.beta", "1.0.0-beta"},
      {"1.0.0-beta.2", "1.0.0-beta.11"},
      {"1.0.0-beta.11", "1.0.0-rc.1"},
      {"0.2.1", "0.2.2-rc.1"},
  };
  // Numbers compare as numbers: 0.2.10 is above 0.2.9 although it sorts lower as text, and beta.11
  // is above beta.2 for the same reason.
  for (const auto& c : ordered) {
    const auto lower = *parse_semver(c.lower).value;
    const auto higher = *parse_semver(c.higher).value;
    EXPECT_TRUE(compare(lower, higher) < 0) << c.lower << " < " << c.higher;
    // The pair is compared the other way round as well, so a compare that answers "less" whatever
    // it is given fails here.
    EXPECT_TRUE(compare(higher, lower) > 0) << c.higher << " > " << c.lower;
  }
  // The "v" and the build part change nothing.
  EXPECT_TRUE(compare(*parse_semver("v0.2.1").value, *parse_semver("0.2.1+build.5").value) == 0);
  // A pre-release comes before its own release, while 0.2.2-rc.1 in the table still comes after
  // 0.2.1.
  EXPECT_TRUE(compare(*parse_semver("0.2.1-rc.1").value, *parse_semver("0.2.1").value) < 0);
}

// Adds just the outer braces; the caller supplies the commas between fields.
std::string manifest_with(std::string_view fields) { return std::string("{") + std::string(fields) + "}"; }

// A complete "platforms" member without a trailing comma, so it has to come last in what
// manifest_with is given.
const std::string linux_entry =
    R"("platforms": {"linux-x86_64": {"url": "https://updates.example/pkg.zip", "signature": "c2ln"}})";

TEST(UpdateManifest, ReadsTheOfferForThisPlatform) {
  const auto text = R"({"version": "v0.3.0", "notes": "Novidades", "pub_date": "2025-01-31T12:00:00.5-03:00",
    "platforms": {"darwin-aarch64": {"url": "https://updates.example/mac.zip", "signature": "bWFj"},
                  "linux-x86_64": {"url": "https://updates.example/pkg.zip", "signature": "c2ln"}}})";
  // Two platforms are on offer and the second is asked for, so taking the first entry would give
  // the wrong url and signature below.
  const auto manifest = parse_manifest(text, "linux-x86_64");
  ASSERT_TRUE(manifest.ok()) << manifest.error;
  // The parsed version has lost the "v" of the published text.
  EXPECT_EQ(to_string(manifest.value->version), "0.3.0");
  EXPECT_EQ(manifest.value->notes, "Novidades");
  EXPECT_EQ(manifest.value->pub_date, "2025-01-31T12:00:00.5-03:00");
  EXPECT_EQ(manifest.value->url, "https://updates.example/pkg.zip");
  EXPECT_EQ(manifest.value->signature, "c2ln");
  // The page gets the manifest as published, keys in their order.
  EXPECT_EQ(manifest.value->raw.begin().key(), "version");
  // The raw document still holds both platforms, although just one was chosen for url and
  // signature.
  EXPECT_EQ(manifest.value->raw["platforms"].size(), 2u);

  // Notes and date may be null or left out.
  const auto bare =
      parse_manifest(manifest_with(R"("version": "0.3.0", "notes": null, )" + linux_entry), "linux-x86_64");
  ASSERT_TRUE(bare.ok()) << bare.error;
  // Here notes is null and pub_date is absent; both read as no value, not as an empty string or an
  // error.
  EXPECT_EQ(bare.value->notes, std::nullopt);
  EXPECT_EQ(bare.value->pub_date, std::nullopt);
}

// Each manifest is wrong in one respect, so the error can be tied to that fault.
TEST(UpdateManifest, ErrorsSayWhatIsWrong) {
  struct Case {
    std::string text;
    std::string error;
  };
  // A missing version and one that is a number give the same error, while text that does not parse
  // is quoted. A platforms object without linux-x86_64 is told apart from having no platforms at
  // all. An empty signature counts as none, and a plain http url is refused while the manifest is
  // read, before any download.
  const Case cases[] = {
      {"not json", "the update manifest is not valid JSON"},
      {"[1, 2]", "the update manifest is not a JSON object"},
      {manifest_with(linux_entry), "the update manifest has no version"},
      {manifest_with(R"("version": 3, )" + linux_entry), "the update manifest has no version"},
      {manifest_with(R"("version": "0.3", )" + linux_entry),
       "the update manifest's version \"0.3\" is not a version (MAJOR.MINOR.PATCH)"},
      {manifest_with(R"("version": "0.3.0", "notes": 7, )" + linux_entry), "the update manifest's notes are not text"},
      {manifest_with(R"("version": "0.3.0", "pub_date": "31/01/2025", )" + linux_entry),
       "the update manifest's pub_date \"31/01/2025\" is not an RFC 3339 date"},
      {manifest_with(R"("version": "0.3.0", "pub_date": "2025-13-01T00:00:00Z", )" + linux_entry),
       "is not an RFC 3339 date"},
      {manifest_with(R"("version": "0.3.0", "pub_date": "2025-01-31T12:00:00", )" + linux_entry),
       "is not an RFC 3339 date"},
      {manifest_with(R"("version": "0.3.0")"), "the update manifest has no platforms"},
      {manifest_with(
           R"("version": "0.3.0", "platforms": {"windows-x86_64": {"url": "https://u/x.zip", "signature": "c2ln"}})"),
       "the update manifest offers no package for linux-x86_64"},
      {manifest_with(R"("version": "0.3.0", "platforms": {"linux-x86_64": {"signature": "c2ln"}})"),
       "the update manifest's linux-x86_64 package has no url"},
      {manifest_with(
           R"("version": "0.3.0", "platforms": {"linux-x86_64": {"url": "http://u/x.zip", "signature": "c2ln"}})"),
       "the update package must be fetched over https: http://u/x.zip"},
      {manifest_with(
           R"("version": "0.3.0", "platforms": {"linux-x86_64": {"url": "https://u/x.zip", "signature": ""}})"),
       "the update manifest's linux-x86_64 package has no signature"},
  };
  for (const auto& c : cases) {
    const auto manifest = parse_manifest(c.text, "linux-x86_64");
    ASSERT_FALSE(manifest.ok()) << c.text;
    // The expected text may be just a part of the error, which lets some date cases name the
    // ending alone.
    EXPECT_NE(manifest.error.find(c.error), std::string::npos) << c.text << "\n" << manifest.error;
  }
}

TEST(UpdateManifest, Rfc3339DateTimes) {
  // Accepted variants: lower-case "t" and "z", a space in place of the "T", a fraction of several
  // digits, a numeric offset, and second 60, which RFC 3339 allows for leap seconds.
  for (const auto* good : {"2025-01-31T12:00:00Z", "2025-01-31t12:00:00z", "2025-01-31T12:00:00+00:00",
                           "2025-01-31T12:00:00.123456-03:00", "2025-12-31 23:59:60Z"}) {
    EXPECT_TRUE(is_rfc3339_date_time(good)) << good;
  }
  // Refused in turn: no time, no seconds, month 0, day 32, hour 24, a point without digits, an
  // offset without its colon, a trailing space, and nothing at all.
  for (const auto* bad :
       {"2025-01-31", "2025-01-31T12:00Z", "2025-00-31T12:00:00Z", "2025-01-32T12:00:00Z", "2025-01-31T24:00:00Z",
        "2025-01-31T12:00:00.Z", "2025-01-31T12:00:00+0300", "2025-01-31T12:00:00Z ", ""}) {
    EXPECT_FALSE(is_rfc3339_date_time(bad)) << bad;
  }
}

}  // namespace
