// Verifying update packages: keys and signatures made by the minisign program (both of its
// algorithms), and every way a package, a key or a signature can be wrong.

#include "framework/plugins/updater_minisign.h"
#include "support/minisign_fixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace balcora::framework::updater;

// Made with `minisign -G -W` (two keys) and `minisign -S [-l] -t ...` over the package
// (tests/fixtures/minisign/vectors).
std::string vector_file(const std::string& name) { return balcora::testing_support::minisign_fixture("vectors/" + name); }
using balcora::testing_support::base64;

// These strings are read during static initialisation, before any test runs, and the tests below
// derive their damaged variants from copies of them.
const std::string package = vector_file("package.txt");
const std::string key_a = vector_file("key-a.pub");
const std::string key_b = vector_file("key-b.pub");
const std::string prehashed_by_a = vector_file("prehashed-by-a.minisig");  // "ED": the BLAKE2b-512 digest is signed
const std::string plain_by_a = vector_file("plain-by-a.minisig");          // "Ed": the file itself (minisign -l)
// Its trusted comment names 0.4.0, so it is valid for the package but fails when 0.3.0 is
// required.
const std::string other_version_by_a = vector_file("other-version-by-a.minisig");
// Validly signed, but its trusted comment has no version field.
const std::string no_version_by_a = vector_file("no-version-by-a.minisig");
// Made with the second key, whose id is BF21ED0ECECFDE09.
const std::string prehashed_by_b = vector_file("prehashed-by-b.minisig");

// Collects the lines that end in a line feed: "a\nb\n" gives "a" and "b", while text after the
// last line feed is dropped.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The start moves past the line feed first, because the next search begins from it.
  for (auto end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
    out.push_back(text.substr(start, end - start));
  }
  return out;
}

// The inverse of lines() for text that ends in a line feed, so an edited file differs from its
// source just in the edited line.
std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) text += part + "\n";
  return text;
}

// The signature file with line `index` replaced.
std::string with_line(const std::string& signature, std::size_t index, const std::string& line) {
  auto parts = lines(signature);
  // at() throws for a line the file does not have, so a wrong index cannot pass unnoticed.
  parts.at(index) = line;
  return joined(parts);
}

// The signature file whose signature line's bytes were edited.
template <typename Edit>
std::string with_signature_bytes(const std::string& signature, Edit edit) {
  auto bytes = *decode_base64(lines(signature).at(1)).value;
  edit(bytes);
  return with_line(signature, 1, base64(bytes));
}

// For literals known to parse; a refused text would leave no value to dereference.
SemVer version(std::string_view text) { return *parse_semver(text).value; }

TEST(Minisign, ParsesKeysAndSignaturesOfTheMinisignProgram) {
  const auto key = parse_public_key(key_a);
  ASSERT_TRUE(key.ok()) << key.error;
  const KeyId expected_id{0x8E, 0x4A, 0x86, 0xB1, 0x91, 0xE9, 0xC5, 0xD9};  // D9C5E991B1864A8E, little-endian
  EXPECT_EQ(key.value->key_id, expected_id);
  // The bare base64 line is a key too (minisign -P).
  EXPECT_TRUE(parse_public_key(lines(key_a)[1]).ok());

  const auto prehashed = parse_signature(prehashed_by_a);
  ASSERT_TRUE(prehashed.ok()) << prehashed.error;
  EXPECT_EQ(prehashed.value->algorithm, SignatureAlgorithm::prehashed);
  EXPECT_EQ(prehashed.value->key_id, expected_id);
  // The comment is kept without its "trusted comment: " label, and a tab separates its fields.
  EXPECT_EQ(prehashed.value->trusted_comment, "timestamp:1767225600\tversion:0.3.0");
  EXPECT_EQ(parse_signature(plain_by_a).value->algorithm, SignatureAlgorithm::plain);
}

TEST(Minisign, TrustedCommentFields) {
  EXPECT_EQ(trusted_comment_field("timestamp:1\tversion:0.3.0\tfile:x.zip", "version"), "0.3.0");
  EXPECT_EQ(trusted_comment_field("version:0.3.0", "version"), "0.3.0");
  // A field is found by its name at the start of a tab-separated part, so "version" inside the
  // value of "file" does not match.
  EXPECT_EQ(trusted_comment_field("timestamp:1\tfile:version.zip", "version"), std::nullopt);
  EXPECT_EQ(trusted_comment_field("", "version"), std::nullopt);
}

TEST(Minisign, PackageChecks) {
  struct Case {
    const char* what;
    std::string key_file;
    std::string signature_file;
    std::string data;
    // With no value here the version named in the trusted comment is not compared with anything.
    std::optional<SemVer> required_version;
    std::string expected;  // the signed version on success, else a part of the error
    bool accepted;
  };
  // One byte added at the end is enough to break both the digest and the plain signature.
  const auto tampered = package + "x";
  // Key ids are stored lowest byte first, so b[9] is the top byte: clearing it turns
  // D9C5E991B1864A8E into C5E991B1864A8E. Replacing bytes 2 to 9 makes key B's signature carry key
  // A's id, which gets it past the id comparison and leaves the signature check to refuse it. The
  // edited trusted comment still names 0.3.0, so its own signature has to catch the change. A key
  // is 2 + 8 + 32 = 42 bytes, so "Ed" with 39 more gives the 41 reported.
  const Case cases[] = {
      {"prehashed signature", key_a, prehashed_by_a, package, version("0.3.0"), "0.3.0", true},
      {"plain signature", key_a, plain_by_a, package, version("0.3.0"), "0.3.0", true},
      {"signed \"0.3.0\" matches an offered \"v0.3.0\"", key_a, prehashed_by_a, package, version("v0.3.0"), "0.3.0",
       true},
      {"another version without requireSignedVersion", key_a, other_version_by_a, package, std::nullopt, "0.4.0", true},
      {"tampered package, prehashed", key_a, prehashed_by_a, tampered, std::nullopt,
       "the update package does not match its signature", false},
      {"tampered package, plain", key_a, plain_by_a, tampered, std::nullopt,
       "the update package does not match its signature", false},
      {"signed with another key", key_a, prehashed_by_b, package, std::nullopt,
       "the update is signed with another key (key id BF21ED0ECECFDE09, expected D9C5E991B1864A8E)", false},
      {"key ids shown as minisign shows them, without leading zeros", key_a,
       with_signature_bytes(prehashed_by_a, [](std::string& b) { b[9] = '\0'; }), package, std::nullopt,
       "(key id C5E991B1864A8E, expected D9C5E991B1864A8E)", false},
      {"another key posing with our key id", key_a,
       with_signature_bytes(prehashed_by_b,
                            [](std::string& b) { b.replace(2, 8, "\x8E\x4A\x86\xB1\x91\xE9\xC5\xD9"); }),
       package, std::nullopt, "the update package does not match its signature", false},
      {"trusted comment edited after signing", key_a, with_line(prehashed_by_a, 2, "trusted comment: version:0.3.0"),
       package, version("0.3.0"), "trusted comment does not match its signature", false},
      {"trusted comment names another version", key_a, other_version_by_a, package, version("0.3.0"),
       "the update is signed as version 0.4.0, not 0.3.0", false},
      {"trusted comment names no version", key_a, no_version_by_a, package, version("0.3.0"),
       "the update signature names no version (expected 0.3.0)", false},
      {"unknown algorithm", key_a, with_signature_bytes(prehashed_by_a, [](std::string& b) { b[1] = 'x'; }), package,
       std::nullopt, "the update signature uses an unknown algorithm", false},
      {"signature line not base64", key_a, with_line(prehashed_by_a, 1, "RUSO!!axkenF2b3Bk"), package, std::nullopt,
       "the update signature is not valid base64", false},
      {"signature line too short", key_a, with_signature_bytes(prehashed_by_a, [](std::string& b) { b.resize(71); }),
       package, std::nullopt, "the update signature has 71 bytes where 74 are expected", false},
      {"signature line too long", key_a, with_signature_bytes(prehashed_by_a, [](std::string& b) { b += "x"; }),
       package, std::nullopt, "the update signature has 75 bytes where 74 are expected", false},
      {"comment signature too short", key_a, with_line(prehashed_by_a, 3, base64(std::string(63, 'x'))), package,
       std::nullopt, "trusted comment signature has 63 bytes where 64 are expected", false},
      {"signature file without its trusted comment", key_a,
       joined({lines(prehashed_by_a)[0], lines(prehashed_by_a)[1]}), package, std::nullopt,
       "the update signature is not a minisign signature file", false},
      {"key not base64", "untrusted comment: k\nRWSO$$axkenF2dDLBTQ1oAUusw2rCPo9QXpeYddfxxMrz1zr6ps0G/sn\n",
       prehashed_by_a, package, std::nullopt, "the update public key is not valid base64", false},
      {"key too short", "untrusted comment: k\n" + base64(std::string("Ed") + std::string(39, 'k')) + "\n",
       prehashed_by_a, package, std::nullopt, "the update public key has 41 bytes where 42 are expected", false},
      {"key of another algorithm", "untrusted comment: k\n" + base64(std::string("Ex") + std::string(40, 'k')) + "\n",
       prehashed_by_a, package, std::nullopt, "the update public key is not an Ed25519 key", false},
  };
  for (const auto& c : cases) {
    // Key and signature files are passed as base64 of their whole text, a second layer around the
    // base64 lines inside them.
    const auto result = verify_package({base64(c.key_file), base64(c.signature_file), c.required_version}, c.data);
    if (c.accepted) {
      ASSERT_TRUE(result.ok()) << c.what << ": " << result.error;
      // On success the result is the version from the trusted comment, even when none was
      // required: 0.4.0 in the case without a required version.
      EXPECT_EQ(*result.value, c.expected) << c.what;
    } else {
      ASSERT_FALSE(result.ok()) << c.what;
      // The case expects a part of the error, so it can leave out the surrounding words.
      EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.what << ": " << result.error;
    }
  }
}

TEST(Minisign, TheOuterBase64OfConfigurationAndManifestIsChecked) {
  // The word "configured" tells a bad outer layer of the key from a bad line inside the key file,
  // which the table above expects as "the update public key is not valid base64".
  EXPECT_EQ(verify_package({"not base64!", base64(prehashed_by_a), std::nullopt}, package).error,
            "the configured update public key is not valid base64");
  // For the signature both layers give the same error.
  EXPECT_EQ(verify_package({base64(key_a), "not base64!", std::nullopt}, package).error,
            "the update signature is not valid base64");
}

TEST(Minisign, Base64IsTheOriginalVariantWithPadding) {
  struct Case {
    std::string_view text;
    std::optional<std::string> bytes;
  };
  // Padding is required ("QUI=" but not "QUI"), and "+" and "/" are used, not the "-" and "_" of
  // the URL variant. Spaces and line feeds are refused rather than skipped, so a line must lose
  // its line feed before it is decoded.
  const Case cases[] = {
      {"QUJD", "ABC"},         {"QUI=", "AB"},         {"+/8=", "\xfb\xff"},     {"QUI", std::nullopt},
      {"QU I=", std::nullopt}, {"-_8=", std::nullopt}, {"QUJD\n", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_base64(c.text);
    // A refused text has no value, which equals the empty optional of its case.
    EXPECT_EQ(decoded.value, c.bytes) << c.text;
  }
}

}  // namespace
