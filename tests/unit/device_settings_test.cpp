// The device's settings file: allowed keys, reading, the written layout, and the file on disk.

#include "main/settings_file.h"
#include "main/settings_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace balcora::commands {
namespace {

namespace fs = std::filesystem;
using testing_support::read_bytes;
using testing_support::TempFolder;
using testing_support::write_bytes;

// "ok <json>" or "error <text>", so a whole answer compares in one expectation.
std::string describe(const framework::CommandResult& result) {
  // get_if yields null when the result holds the error, so std::get<1> below is reached only for
  // that alternative.
  if (const auto* value = std::get_if<0>(&result)) return "ok " + value->dump();
  return "error " + std::get<1>(result).text;
}
// The value is dumped as JSON, so a text keeps its quotes: "a" becomes `ok "a"`, while nullptr
// becomes `ok null`. An unset value can therefore not be confused with the text "null".
std::string ok_text(const framework::Json& value) { return "ok " + value.dump(); }
std::string error_text(const std::string& text) { return "error " + text; }

// The three-line file that settings_set writes for one printer entry (value already escaped).
std::string printer_file(const std::string& escaped_value) { return "{\n  \"printer\": \"" + escaped_value + "\"\n}"; }

// ---- pure rules ----------------------------------------------------------------------------

TEST(SettingKey, OnlyPrinterExactly) {
  // An empty optional means the key is allowed; otherwise the optional holds the refusal text.
  EXPECT_EQ(check_setting_key("printer"), std::nullopt);
  // The refused key is repeated unchanged at the end of the message, so "printer " keeps its blank
  // and the empty key leaves the text ending in ": ".
  for (const char* key : {"Printer", "PRINTER", "printer ", "", "alpha", "printer.tmp"}) {
    EXPECT_EQ(check_setting_key(key), std::optional<std::string>("Configuração não permitida: " + std::string(key)))
        << key;
  }
}

// Bad content gives an empty map, not an error, and one bad entry discards the good ones too:
// `{"printer":"a","n":null}` yields nothing, not the printer alone.
TEST(SettingsText, ParsesOnlyAnObjectOfStrings) {
  struct Case {
    std::string text;
    SettingsMap expected;
  };
  const std::vector<Case> cases = {
      {R"({"printer":"a"})", {{"printer", "a"}}},
      {" \n\t{\"printer\": \"a\"}\r\n ", {{"printer", "a"}}},
      {R"({"printer":"a","printer":"b"})", {{"printer", "b"}}},  // the last one wins
      {R"({"z":"1","alpha":"2"})", {{"alpha", "2"}, {"z", "1"}}},
      {"{}", {}},
      // Each of these reads as no entries at all.
      {"", {}},
      {"{", {}},
      {R"({"printer":"a")", {}},
      {R"({"printer":"a"} x)", {}},
      {R"({"printer":"a"}{})", {}},
      {R"({"printer":5})", {}},
      {R"({"printer":"a","n":null})", {}},
      {R"(["printer","a"])", {}},
      {R"("printer")", {}},
      {"\xEF\xBB\xBF{\"printer\":\"a\"}", {}},  // a byte-order mark is not white space
      // A NUL byte is text like any other, not the end of the file: the JSON reader would stop
      // at it and take the object before it.
      {std::string(R"({"printer":"a"})") + '\0', {}},
      {std::string(R"({"printer":"a"})") + '\0' + "x", {}},
      {std::string(R"({"printer":"a"} )") + '\0' + "{}", {}},
      {std::string(1, '\0') + R"({"printer":"a"})", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_settings(c.text), c.expected) << c.text;
}

// The comparison is byte for byte: two blanks of indentation, one entry per line and no line feed
// after the closing brace.
TEST(SettingsText, WritesPrettyLayoutInByteOrder) {
  struct Case {
    SettingsMap settings;
    std::string expected;
  };
  // The second case lists its keys out of order on purpose. Their first bytes are 5A for "Z", 61
  // for "a", 7A for "z" and C3 for "é", which gives the expected order.
  const std::vector<Case> cases = {
      {{{"printer", "x"}}, printer_file("x")},
      // Byte order, not locale order: "Z" < "a" < "z" < "é".
      {{{"\xC3\xA9", "1"}, {"z", "2"}, {"a", "3"}, {"Z", "4"}},
       "{\n  \"Z\": \"4\",\n  \"a\": \"3\",\n  \"z\": \"2\",\n  \"\xC3\xA9\": \"1\"\n}"},
      // Quotation mark, reverse solidus and control characters escaped; "/" and non-ASCII kept.
      {{{"printer", "a\"b\\c\nd\te\x01/\xC3\xA7\xF0\x9F\x96\xA8"}},
       printer_file("a\\\"b\\\\c\\nd\\te\\u0001/\xC3\xA7\xF0\x9F\x96\xA8")},
  };
  for (const Case& c : cases) EXPECT_EQ(serialise_settings(c.settings), c.expected);
}

// ---- the file on disk ----------------------------------------------------------------------

class SettingsFile : public ::testing::Test {
 protected:
  // A folder with missing parents, as on a first start.
  AppFolder folder() const { return {temp_.path() / "config" / "store.balcora.vendalume", {}}; }
  fs::path file() const { return folder().path / "settings.json"; }

  // With no content the folder is not created either, so a later set has to make the missing
  // parents itself.
  void put_file(const std::optional<std::string>& content) const {
    if (!content) return;
    fs::create_directories(folder().path);
    write_bytes(file(), *content);
  }
  // An absent file gives an empty optional, which keeps it distinct from a file that exists with
  // no bytes.
  std::optional<std::string> file_content() const {
    if (!fs::exists(file())) return std::nullopt;
    return read_bytes(file());
  }

  // GoogleTest builds a new fixture for each test, so each one, including each parameterised case,
  // starts from its own folder.
  TempFolder temp_;
};

enum class Call { get, set };

// A row gives the file before the call, the call, its answer and the file afterwards, so a get or
// a refused set that touches the file fails even when its answer is right.
struct EdgeCase {
  const char* name;
  std::optional<std::string> file_before;  // nothing: no file
  Call call;
  std::string key;
  std::string value;  // for set
  std::string answer;
  std::optional<std::string> file_after;  // nothing: still no file
};

// Test names show the case's name rather than its bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class SettingsEdgeCase : public SettingsFile, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SettingsEdgeCase, AnswersAndLeavesTheFile) {
  const EdgeCase& c = GetParam();
  put_file(c.file_before);
  const auto result = c.call == Call::get ? get_setting(folder(), c.key) : set_setting(folder(), c.key, c.value);
  EXPECT_EQ(describe(result), c.answer);
  EXPECT_EQ(file_content(), c.file_after);
  // No temporary file may stay beside the settings, whether the call succeeded, was refused or
  // failed.
  EXPECT_FALSE(fs::exists(folder().path / "settings.json.tmp"));
}

// The byte FF never occurs in UTF-8. The JSON around it is well formed, so the encoding alone
// causes the failure.
const std::string invalid_utf8_file = "{\"printer\": \"caixa \xFF\"}";
// One line with the keys out of byte order, so a rewrite is visible in both layout and order.
const std::string two_keys_file = "{\"printer\": \"velha\", \"alpha\": \"a\"}";
// Serves as the expected output of a set and as the input of a get, which ties the two directions
// to the same bytes.
const std::string tricky_file = printer_file("a\\\"b\\n\xC3\xA7");

// Two kinds of damage are treated differently. Content that is not an object of strings counts as
// no settings: for `{"printer": 5}` a get answers null and leaves the file, and a set replaces it
// with the three-line layout. Invalid UTF-8 is an error for both calls, and the set must leave the
// file as it was. A key such as "alpha" is refused to callers, yet a set of "printer" keeps its
// entry.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsEdgeCase,
    testing::Values(
        EdgeCase{"NoFileGetIsNull", std::nullopt, Call::get, "printer", "", ok_text(nullptr), std::nullopt},
        EdgeCase{"NoFileSetWritesThreeLines", std::nullopt, Call::set, "printer", R"({"name":"Caixa 1"})",
                 ok_text(nullptr), printer_file(R"({\"name\":\"Caixa 1\"})")},
        EdgeCase{"CapitalKeyGetRefused", printer_file("a"), Call::get, "Printer", "",
                 error_text("Configuração não permitida: Printer"), printer_file("a")},
        EdgeCase{"CapitalKeySetRefused", std::nullopt, Call::set, "Printer", "b",
                 error_text("Configuração não permitida: Printer"), std::nullopt},
        EdgeCase{"NumberValueGetIsNull", R"({"printer": 5})", Call::get, "printer", "", ok_text(nullptr),
                 R"({"printer": 5})"},
        EdgeCase{"NumberValueSetRewrites", R"({"printer": 5})", Call::set, "printer", "nova", ok_text(nullptr),
                 printer_file("nova")},
        EdgeCase{"OtherKeyKeptAndWrittenFirst", two_keys_file, Call::set, "printer", "nova", ok_text(nullptr),
                 "{\n  \"alpha\": \"a\",\n  \"printer\": \"nova\"\n}"},
        EdgeCase{"OtherKeyStillRefused", two_keys_file, Call::get, "alpha", "",
                 error_text("Configuração não permitida: alpha"), two_keys_file},
        EdgeCase{"QuoteLineBreakCedillaWritten", std::nullopt, Call::set, "printer", "a\"b\n\xC3\xA7",
                 ok_text(nullptr), tricky_file},
        EdgeCase{"QuoteLineBreakCedillaReadBack", tricky_file, Call::get, "printer", "", ok_text("a\"b\n\xC3\xA7"),
                 tricky_file},
        EdgeCase{"InvalidUtf8GetFails", invalid_utf8_file, Call::get, "printer", "",
                 error_text("stream did not contain valid UTF-8"), invalid_utf8_file},
        EdgeCase{"InvalidUtf8SetFailsAndKeepsFile", invalid_utf8_file, Call::set, "printer", "nova",
                 error_text("stream did not contain valid UTF-8"), invalid_utf8_file},
        EdgeCase{"TruncatedGetIsNull", "{", Call::get, "printer", "", ok_text(nullptr), "{"},
        EdgeCase{"TruncatedSetRewrites", "{\n  \"printer\": \"ve", Call::set, "printer", "nova", ok_text(nullptr),
                 printer_file("nova")}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, ValuesReadBackUnchanged) {
  // The last text is given its length, 10, because construction from a plain literal would stop at
  // the NUL. Each round overwrites the value of the round before.
  for (const std::string& value : {std::string(""), std::string("a\"b\n\xC3\xA7"), std::string("\\ / \t \x01 \x7F"),
                                  std::string("\xF0\x9F\x96\xA8 Epson TM-T20"), std::string("nul \0 byte", 10)}) {
    // Asserted, so that after a failed write the get is not compared with the previous round's
    // value.
    ASSERT_EQ(describe(set_setting(folder(), "printer", value)), ok_text(nullptr));
    EXPECT_EQ(describe(get_setting(folder(), "printer")), ok_text(value));
  }
}

TEST_F(SettingsFile, FolderProblemsAreReportedAndNothingIsWritten) {
  // No path, only the reason it is unknown; both calls must pass that reason on word for word.
  const AppFolder unknown{{}, "unknown path"};
  EXPECT_EQ(describe(get_setting(unknown, "printer")), error_text("unknown path"));
  EXPECT_EQ(describe(set_setting(unknown, "printer", "x")), error_text("unknown path"));

  // A file where a parent folder should be.
  write_bytes(temp_.path() / "config", "not a folder");
  // Built from the system's own message, so the expectation does not depend on the C library's
  // wording or the locale.
  const std::string not_a_folder = std::error_code(ENOTDIR, std::system_category()).message();
  // Only an absent file means "not set". A path that cannot be followed is an error, not null.
  EXPECT_EQ(describe(get_setting(folder(), "printer")), error_text(not_a_folder));
  EXPECT_EQ(describe(set_setting(folder(), "printer", "x")), error_text(not_a_folder));
  // The set must not remove or replace the file that blocks its way.
  EXPECT_EQ(read_bytes(temp_.path() / "config"), "not a folder");
}

TEST_F(SettingsFile, UnreadableFileIsReportedAndKept) {
  // A folder in the file's place cannot be read as a file.
  fs::create_directories(file());
  // The set is expected to give the same error as the get: a file that exists but cannot be read
  // must not be treated as empty and written over.
  const std::string is_a_folder = std::error_code(EISDIR, std::system_category()).message();
  EXPECT_EQ(describe(get_setting(folder(), "printer")), error_text(is_a_folder));
  EXPECT_EQ(describe(set_setting(folder(), "printer", "x")), error_text(is_a_folder));
  EXPECT_TRUE(fs::is_directory(file()));
}

}  // namespace
}  // namespace balcora::commands
