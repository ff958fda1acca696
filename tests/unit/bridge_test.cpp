// The bridge's message decoding, routing and the capability check.

#include "framework/bridge_protocol.h"
#include "framework/context.h"
#include "main/capability.h"
#include "main/startup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace balcora::framework;

// The label of the window and whether the call comes from the app's own pages; a grant is matched
// against both.
const CallOrigin main_window{"main", true};

TEST(Capability, TableIsSortedSoLookupsFindEveryGrant) {
  const auto grants = balcora::window_capability();
  // is_sorted lets equal neighbours pass, so this checks the order and not that identifiers are
  // unique.
  EXPECT_TRUE(std::is_sorted(grants.begin(), grants.end(),
                             [](const Grant& a, const Grant& b) { return a.identifier < b.identifier; }));
  for (const auto& grant : grants) EXPECT_TRUE(find_grant(grants, grant.identifier, main_window)) << grant.identifier;
}

TEST(Capability, RoutesAndRefusals) {
  const auto grants = balcora::window_capability();
  struct Case {
    std::string_view identifier;
    CallOrigin origin;
    // These are positions in the variant that route_call returns, so reordering its alternatives
    // changes what the numbers mean.
    int expected;  // 0 refused, 1 plug-in, 2 app
  };
  // The last two cases repeat an identifier granted in the first, so the origin alone can cause
  // their refusal.
  const Case cases[] = {
      {"printer_print_raw", main_window, 2},
      {"updater_configured", main_window, 2},
      {"plugin:opener|open_url", main_window, 1},
      {"plugin:dialog|message", main_window, 0},
      {"plugin:fs|read_file", main_window, 0},
      {"no_such_command", main_window, 0},
      {"printer_print_raw", CallOrigin{"other", true}, 0},
      {"printer_print_raw", CallOrigin{"main", false}, 0},
  };
  for (const auto& c : cases) {
    const auto route = route_call(grants, c.origin, c.identifier);
    EXPECT_EQ(static_cast<int>(route.index()), c.expected) << c.identifier << " from " << c.origin.window_label;
  }
  // The identifier splits at the colon and the bar: plugin:opener|open_url gives "opener" and
  // "open_url".
  const auto opener = std::get<ToPlugin>(route_call(grants, main_window, "plugin:opener|open_url"));
  EXPECT_EQ(opener.plugin, "opener");
  EXPECT_EQ(opener.command, "open_url");
  EXPECT_EQ(opener.scope, 1);
}

TEST(BridgeMessage, DecodesCallsAndRefusesMalformedOnes) {
  const auto good = decode_bridge_message(R"({"key":"k","cmd":"settings_get","args":{"key":"printer"}})");
  ASSERT_TRUE(std::holds_alternative<BridgeMessage>(good));
  // The outer "key" belongs to the message, while the one inside "args" is the command's own
  // argument; the two must not be mixed up.
  EXPECT_EQ(std::get<BridgeMessage>(good).call.name, "settings_get");
  EXPECT_EQ(std::get<BridgeMessage>(good).call.args["key"], "printer");

  const auto no_args = decode_bridge_message(R"({"key":"k","cmd":"logs_read"})");
  ASSERT_TRUE(std::holds_alternative<BridgeMessage>(no_args));
  // Missing arguments arrive as an object and not as null, so a command can look up fields without
  // a check first.
  EXPECT_TRUE(std::get<BridgeMessage>(no_args).call.args.is_object());

  // Besides text that is no JSON object, these cover a missing key, a missing command, a command
  // that is no text and arguments that are no object.
  for (const char* bad : {"", "[]", "not json", R"({"cmd":"x"})", R"({"key":"k"})", R"({"key":"k","cmd":1})",
                          R"({"key":"k","cmd":"x","args":[1]})"}) {
    EXPECT_TRUE(std::holds_alternative<BridgeRefusal>(decode_bridge_message(bad))) << bad;
  }
}

TEST(BridgeMessage, KeepsAnIdToAnswerByOnlyWhenItIsAnIntegerOrAShortText) {
  // 65 characters are too many, while the nine of "q1w2e3.12" below are accepted.
  const std::string long_id(65, 'x');
  const struct {
    std::string message;
    // Null stands for no id to answer by.
    Json id;
  } cases[] = {
      {R"({"key":"k","id":7,"cmd":"logs_read"})", 7},
      {R"({"key":"k","id":"q1w2e3.12","cmd":"logs_read"})", "q1w2e3.12"},
      {R"({"key":"k","cmd":"logs_read"})", nullptr},
      {R"({"key":"k","id":"","cmd":"logs_read"})", nullptr},
      {R"({"key":"k","id":1.5,"cmd":"logs_read"})", nullptr},
      {R"({"key":"k","id":{"n":1},"cmd":"logs_read"})", nullptr},
      {R"({"key":"k","id":")" + long_id + R"(","cmd":"logs_read"})", nullptr},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_bridge_message(c.message);
    // An unusable id does not refuse the call: the message still decodes and just loses its id.
    ASSERT_TRUE(std::holds_alternative<BridgeMessage>(decoded)) << c.message;
    EXPECT_EQ(std::get<BridgeMessage>(decoded).id, c.id) << c.message;
  }
  // A malformed message still names the call it answers, when it can.
  const auto refused = decode_bridge_message(R"({"key":"k","id":"d.3","cmd":"x","args":[1]})");
  ASSERT_TRUE(std::holds_alternative<BridgeRefusal>(refused));
  EXPECT_EQ(std::get<BridgeRefusal>(refused).id, "d.3");
}

// Bytes that are not UTF-8, as a file name or a system's message may carry them.
const std::string not_utf8 = std::string("caixa-") + '\xff' + '\xfe' + ".csv";
// Each bad byte gets its own U+FFFD, so ff fe turns into two of them, three bytes each.
const std::string replaced = "caixa-\xef\xbf\xbd\xef\xbf\xbd.csv";

TEST(BridgeAnswer, TextThatIsNotUtf8IsReplacedInEveryAnswerNeverThrown) {
  EXPECT_FALSE(is_utf8(not_utf8));
  // The replacement character is itself valid UTF-8, so text that was already repaired passes
  // unchanged.
  EXPECT_TRUE(is_utf8("relatório \xef\xbf\xbd"));
  EXPECT_EQ(answer_text(not_utf8), replaced);
  EXPECT_EQ(answer_json(Json{{"path", not_utf8}}), R"({"path":")" + replaced + R"("})");
  // A success carries its value as JSON inside the text, hence the escaped quotes around it. A
  // failure, below, carries the bare message.
  EXPECT_EQ(bridge_answer_message("d.1", ok(not_utf8)),
            R"({"__balcoraAnswer":{"id":"d.1","ok":true,"text":"\")" + replaced + R"(\""}})");
  EXPECT_EQ(bridge_answer_message(4, fail(not_utf8)),
            R"({"__balcoraAnswer":{"id":4,"ok":false,"text":")" + replaced + R"("}})");
  EXPECT_EQ(event_script("e", Json(not_utf8)), "window.__BALCORA__ && window.__BALCORA__.__emit(\"e\", \"" + replaced + "\");");
}

TEST(BridgeScript, OnlyTheWorldScriptCarriesTheKeyAndTheEventScriptQuotesNames) {
  const auto world = bridge_world_script("abc123");
  EXPECT_NE(world.find("\"abc123\""), std::string::npos);
  const auto page = bridge_page_script();
  // The page script takes no key, and the check below makes sure that the one given to the world
  // script does not appear in it.
  EXPECT_EQ(page.find("abc123"), std::string::npos);
  for (const auto& script : {world, page}) {
    // The test looks for any '@', so neither script may contain one for another purpose, not even
    // in a comment.
    EXPECT_EQ(script.find('@'), std::string::npos) << "a marker was left unfilled";
    EXPECT_NE(script.find(bridge_call_event), std::string::npos);
    EXPECT_NE(script.find(bridge_answer_event), std::string::npos);
  }
  // The name a"b has to become a\"b, or it would end the string early and break the script. The
  // leading && makes the script do nothing where window.__BALCORA__ does not exist.
  EXPECT_EQ(event_script("a\"b", Json{{"x", 1}}), "window.__BALCORA__ && window.__BALCORA__.__emit(\"a\\\"b\", {\"x\":1});");
}

TEST(Startup, LineNamesTheVersionAndAMissingUpdater) {
  EXPECT_EQ(balcora::startup_line("0.2.1", true), "Balcora 0.2.1 started");
  EXPECT_EQ(balcora::startup_line("0.2.1", false), "Balcora 0.2.1 started (no updater in this build)");
}

TEST(Context, VersionParsing) {
  const auto v = parse_version("0.2.1");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->major, 0);
  EXPECT_EQ(v->minor, 2);
  EXPECT_EQ(v->patch, 1);
  // Exactly three plain numbers are accepted: too few or too many parts, letters, a leading zero,
  // a minus sign and a suffix are each refused.
  for (const char* bad : {"", "0.2", "0.2.1.4", "a.b.c", "01.2.3", "0.2.-1", "0.2.1-beta"}) {
    EXPECT_FALSE(parse_version(bad)) << bad;
  }
}

}  // namespace
