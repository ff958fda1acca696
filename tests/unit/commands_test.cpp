// Dispatch and argument decoding of the native commands.

#include "support/command_results.h"
#include "main/command_args.h"
#include "main/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using balcora::testing_support::error_of;

using balcora::commands::CommandServices;
using balcora::commands::dispatch_command;
using balcora::commands::Json;

// Each test picks the updater flag; the first string is fixed and the last member is null in every
// dispatch made here.
CommandServices services(bool updater) { return CommandServices{"store.balcora.vendalume", updater, nullptr}; }

// One refused call. `args` is JSON text, parsed only in the test body, and all members point to
// string literals, so a case owns nothing.
struct RefusalCase {
  const char* command;
  const char* args;
  const char* expected;  // the whole refusal text
};

class ArgumentRefusal : public testing::TestWithParam<RefusalCase> {};

// Two layers are checked: a filled optional means the command name was recognised, and the result
// inside it must be an error with exactly the expected text. The ASSERT comes first because the
// next line dereferences the optional.
TEST_P(ArgumentRefusal, RefusesBeforeTheCommandRuns) {
  const auto& c = GetParam();
  const auto result = dispatch_command(services(true), c.command, Json::parse(c.args));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(error_of(*result), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ArgumentRefusal,
    testing::Values(
        RefusalCase{"printer_print_raw", R"({"name":"P","bytes":[27,64,256]})",
                    "invalid args `bytes` for command `printer_print_raw`: invalid value: integer `256`, expected u8"},
        RefusalCase{"printer_print_raw", R"({"name":"P","bytes":[27,-1]})",
                    "invalid args `bytes` for command `printer_print_raw`: invalid value: integer `-1`, expected u8"},
        RefusalCase{"printer_print_raw", R"({"name":"P","bytes":[27,1.5]})",
                    "invalid args `bytes` for command `printer_print_raw`: invalid type: floating point `1.5`, "
                    "expected u8"},
        RefusalCase{"printer_print_raw", R"({"name":"P","bytes":"\u001b@"})",
                    "invalid args `bytes` for command `printer_print_raw`: invalid type: string \"\\u001b@\", "
                    "expected a sequence"},
        RefusalCase{"printer_print_raw", R"({"name":"P","bytes":{"0":27}})",
                    "invalid args `bytes` for command `printer_print_raw`: invalid type: map, expected a sequence"},
        // The first bad argument in signature order is the one named.
        RefusalCase{"printer_print_raw", R"({"bytes":"x"})",
                    "invalid args `name` for command `printer_print_raw`: command printer_print_raw missing "
                    "required key name"},
        RefusalCase{"printer_print_raw", R"({"name":"P","bytes":[1],"jobName":7})",
                    "invalid args `jobName` for command `printer_print_raw`: invalid type: integer `7`, expected a "
                    "string"},
        RefusalCase{"secure_set", R"({"key":"NOT-A-KEY"})",
                    "invalid args `value` for command `secure_set`: command secure_set missing required key value"},
        RefusalCase{"secure_get", R"({"key":null})",
                    "invalid args `key` for command `secure_get`: command secure_get missing required key key"},
        RefusalCase{"settings_get", R"({"key":5})",
                    "invalid args `key` for command `settings_get`: invalid type: integer `5`, expected a string"},
        RefusalCase{"settings_set", R"({"key":"printer","value":true})",
                    "invalid args `value` for command `settings_set`: invalid type: boolean `true`, expected a "
                    "string"},
        RefusalCase{"secure_delete", R"({})",
                    "invalid args `key` for command `secure_delete`: command secure_delete missing required key "
                    "key"}));

// Called with no arguments, a command that requires some answers with a refusal. That still fills
// the optional, so this test tells known names from unknown ones and says nothing about success.
TEST(Dispatch, AnswersOnlyTheNineCommandsByExactName) {
  for (const char* name : {"logs_read", "secure_get", "secure_set", "secure_delete", "settings_get", "settings_set",
                           "printers_list", "printer_print_raw", "updater_configured"}) {
    EXPECT_TRUE(dispatch_command(services(true), name, Json::object()).has_value()) << name;
  }
  // Near misses: wrong case, a trailing space, one letter too few or too many. A prefix match or a
  // case-blind comparison would let one of them through.
  for (const char* name : {"", "Logs_read", "logs_read ", "updater_configure", "plugin:app|version", "secure_gets"}) {
    EXPECT_FALSE(dispatch_command(services(true), name, Json::object()).has_value()) << name;
  }
}

TEST(Dispatch, UpdaterConfiguredAnswersTheConfiguration) {
  // Both values are tried, so a constant answer cannot pass.
  for (const bool configured : {true, false}) {
    const auto result = dispatch_command(services(configured), "updater_configured", Json::object());
    ASSERT_TRUE(result.has_value());
    // std::get throws when the variant holds the error, so success is asserted first.
    ASSERT_TRUE(balcora::framework::is_ok(*result));
    EXPECT_EQ(std::get<Json>(*result), Json(configured));
  }
}

// `ok()` tells whether decoding worked, while the optional inside `value` tells whether a text was
// given. Missing and null both decode successfully to an empty inner optional, unlike a required
// argument.
TEST(Arguments, OptionalTextAcceptsMissingAndNull) {
  for (const char* args : {R"({})", R"({"jobName":null})"}) {
    const auto decoded = balcora::commands::optional_text_arg(Json::parse(args), "printer_print_raw", "jobName");
    ASSERT_TRUE(decoded.ok()) << args;
    EXPECT_FALSE(decoded.value->has_value()) << args;
  }
  // "x" is no command: the decoder is called directly, without the dispatcher's name check.
  const auto given = balcora::commands::optional_text_arg(Json::parse(R"({"jobName":"Comprovante"})"), "x", "jobName");
  ASSERT_TRUE(given.ok());
  EXPECT_EQ(given.value->value(), "Comprovante");
}

TEST(Arguments, BytesKeepOrderAndFullRangeAndIgnoreExtraKeys) {
  // 0 and 255 are the two ends of the accepted range, and 0 must not end the sequence early.
  const auto decoded = balcora::commands::bytes_arg(Json::parse(R"({"bytes":[0,27,64,255],"extra":1})"), "c", "bytes");
  ASSERT_TRUE(decoded.ok());
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(*decoded.value, (std::vector<std::uint8_t>{0, 27, 64, 255}));
  // An empty array is a valid sequence with no bytes, not a missing argument.
  const auto empty = balcora::commands::bytes_arg(Json::parse(R"({"bytes":[]})"), "c", "bytes");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value->empty());
}

}  // namespace
