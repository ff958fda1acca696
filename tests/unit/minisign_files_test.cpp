// The update signature check on files that minisign itself made (tests/fixtures/minisign: two
// key pairs' public halves, a package, its signature in the prehashed and in the legacy form).
// Every build answers the same for the same files, whatever library it verifies with.

#include "framework/plugins/updater_minisign.h"
#include "support/minisign_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace balcora::framework::updater;

// Runs minisign's own files through the package check and compares each answer, flattened to a
// single string, with the expected text. The package and its two signatures are read once into
// constants, and the case table is built from them, partly with altered copies that no longer
// match what was signed. check() turns a case into a request and puts "error: " before a failure.
// Two plain tests cover a foreign key and the strictness of the Base64 decoder.
std::string fixture(const std::string& name) { return balcora::testing_support::minisign_fixture(name); }
using balcora::testing_support::base64;

// Changes the first occurrence only. When `from` is absent the expectation fails and the text
// comes back unaltered, so a tampered case cannot quietly run on the good file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct FileCase {
  const char* what;
  std::string key_file;
  // Holds the signature's contents, whereas key_file is a fixture name that check() reads.
  std::string signature_file;
  std::string package;
  std::optional<SemVer> required_version;
  std::string expected;  // the signed version, or "error: " and the text
};

std::string check(const FileCase& c) {
  const PackageCheck request{base64(fixture(c.key_file)), base64(c.signature_file), c.required_version};
  const auto result = verify_package(request, c.package);
  return result.ok() ? *result.value : "error: " + result.error;
}

SemVer version(const char* text) { return *parse_semver(text).value; }

class MinisignFiles : public testing::TestWithParam<FileCase> {};

TEST_P(MinisignFiles, AnswerAsTheSignatureSays) { EXPECT_EQ(check(GetParam()), GetParam().expected); }

// These three must stay above the suite: objects of one file are initialised in order, and the
// case table copies them while it is built.
const std::string signed_package = fixture("package.zip");
const std::string prehashed = fixture("package.zip.minisig");
const std::string legacy = fixture("package.zip.legacy.minisig");

INSTANTIATE_TEST_SUITE_P(
    Files, MinisignFiles,
    testing::Values(
        FileCase{"prehashed", "release.pub", prehashed, signed_package, version("0.2.2"), "0.2.2"},
        FileCase{"legacy", "release.pub", legacy, signed_package, std::nullopt, "0.2.2"},
        FileCase{"package_changed", "release.pub", prehashed, replaced(signed_package, "0.2.2", "0.2.3"),
                 std::nullopt, "error: the update package does not match its signature"},
        FileCase{"legacy_package_changed", "release.pub", legacy, signed_package + "\n", std::nullopt,
                 "error: the update package does not match its signature"},
        FileCase{"trusted_comment_changed", "release.pub", replaced(prehashed, "version:0.2.2", "version:9.9.9"),
                 signed_package, std::nullopt,
                 "error: the update signature's trusted comment does not match its signature"},
        FileCase{"another_version", "release.pub", prehashed, signed_package, version("0.2.1"),
                 "error: the update is signed as version 0.2.2, not 0.2.1"}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.what); });

TEST(MinisignFiles, AnotherKeyIsNamedByItsId) {
  const std::string answer = check({"", "other.pub", prehashed, signed_package, std::nullopt, ""});
  EXPECT_TRUE(answer.starts_with("error: the update is signed with another key (key id ")) << answer;
}

TEST(MinisignFiles, Base64MustBeExact) {
  // Wrong in turn: no padding, short padding, leftover bits that are not zero (R is 17, 010001,
  // and its low four bits carry no data), text after the padding, white space inside and at the
  // end, and the URL alphabet.
  for (const std::string text : {"QQ", "QQ=", "QR==", "QQ==QQ==", "Q Q==", "QQ==\n", "-_8="}) {
    EXPECT_FALSE(decode_base64(text).ok()) << text;
  }
  EXPECT_EQ(*decode_base64("QQ==").value, "A");
  EXPECT_EQ(*decode_base64("QUI=").value, "AB");
  EXPECT_EQ(*decode_base64("").value, "");
}

}  // namespace
