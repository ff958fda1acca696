// invokeRaw's wire: the reserved path that names the command and the headers a command sees,
// which calls are let through, and the answers every web view gives them.

#include "framework/bridge_protocol.h"
#include "framework/raw_call.h"

#include <gtest/gtest.h>

namespace {

using namespace balcora::framework;

// Follows a raw call from request to reply. The path is decoded to a command name, admit_raw_call
// then yields either that name or a finished refusal, the command sees a filtered set of headers,
// and its result becomes a status, a content type and a body. The script test ties the page's side
// to the same header names and path constants, so the two ends cannot drift apart. The last test
// covers the declared body length.
TEST(RawCall, ThePathNamesTheCommandURLEncoded) {
  struct Case {
    const char* path;
    std::optional<std::string> command;
  };
  // %3A decodes to a colon and %7C to a bar, and the same characters also pass unencoded. An empty
  // name, a broken escape and an encoded zero byte name no command.
  const Case cases[] = {
      {"/__ipc__/plugin%3Afs%7Cwrite_file", "plugin:fs|write_file"},
      {"/__ipc__/plugin:fs|write", "plugin:fs|write"},
      {"/__ipc__/printers_list", "printers_list"},
      {"/__ipc__/", std::nullopt},
      {"/__ipc__/bad%zz", std::nullopt},
      {"/__ipc__/nul%00", std::nullopt},
      {"/index.html", std::nullopt},
      {"/__ipc__", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(raw_call_command(c.path), c.command) << c.path;
  EXPECT_TRUE(is_raw_call_path("/__ipc__/x"));
  // The trailing slash is part of the prefix, and the prefix counts only at the start of the path.
  EXPECT_FALSE(is_raw_call_path("/__ipc__"));
  EXPECT_FALSE(is_raw_call_path("/assets/__ipc__/x"));
}

TEST(RawCall, CommandsSeeTheSentHeadersInLowerCaseWithoutTheKey) {
  const std::vector<std::pair<std::string, std::string>> sent = {
      {"Path", "%2Ftmp%2Fa.csv"}, {"RID", "7"}, {"Balcora-Invoke-Key", "secret"}, {"Balcora-Invoke-Length", "3"}};
  const auto headers = raw_call_headers(sent);
  EXPECT_EQ(headers.at("path"), "%2Ftmp%2Fa.csv");
  EXPECT_EQ(headers.at("rid"), "7");
  // The key and the length serve the transport and are dropped before a command can read them.
  EXPECT_FALSE(headers.contains("balcora-invoke-key"));
  EXPECT_FALSE(headers.contains("balcora-invoke-length"));

  RawBody body{{}, headers};
  // header() answers a null pointer for a missing name, so this must stop the test before the next
  // line dereferences it.
  ASSERT_NE(body.header("rid"), nullptr);
  EXPECT_EQ(*body.header("rid"), "7");
  EXPECT_EQ(body.header("missing"), nullptr);
}

TEST(RawCall, TheBridgeWorldCarriesTheKeyAndThePath) {
  EXPECT_NE(bridge_page_script().find("invokeRaw"), std::string::npos);
  const auto script = bridge_world_script("abc123");
  EXPECT_NE(script.find("\"abc123\""), std::string::npos);
  EXPECT_NE(script.find(std::string("\"") + std::string(raw_call_key_header) + "\""), std::string::npos);
  EXPECT_NE(script.find(std::string("\"") + std::string(raw_call_length_header) + "\""), std::string::npos);
  EXPECT_NE(script.find(std::string("\"") + std::string(raw_call_path) + "\""), std::string::npos);
  // Holds only while the key passed in contains no @ itself.
  EXPECT_EQ(script.find('@'), std::string::npos) << "every placeholder is filled";
}

TEST(RawCall, OnlyAPostWithThisProcessKeyFromOurPagesReachesItsCommand) {
  const std::string key = "k3y";
  struct Case {
    const char* what;
    RawCallRequest request;
    int status;  // 0: let through
    std::string text;
  };
  const std::string path = "/__ipc__/plugin%3Afs%7Cwrite_file";
  // The order of the checks shows in the cases that break two rules or nearly pass: a GET with the
  // right key gets 405, and an empty command without the key gets 403, not 400, so only a caller
  // with the key learns that the path was malformed. With no name to quote, the refusal says "raw
  // call". "k3" is a prefix of the key and is still refused.
  const Case cases[] = {
      {"our page with the key", {"POST", path, key, true}, 0, "plugin:fs|write_file"},
      {"a GET", {"GET", path, key, true}, 405, "a raw call is a POST request"},
      {"no method", {"", path, key, true}, 405, "a raw call is a POST request"},
      {"no key", {"POST", path, std::nullopt, true}, 403,
       "Command plugin:fs|write_file not allowed by the capability of this window"},
      {"another key", {"POST", path, std::string_view("k3", 2), true}, 403,
       "Command plugin:fs|write_file not allowed by the capability of this window"},
      {"another origin's page", {"POST", path, key, false}, 403,
       "Command plugin:fs|write_file not allowed by the capability of this window"},
      {"no command, no key", {"POST", "/__ipc__/", std::nullopt, true}, 403,
       "Command raw call not allowed by the capability of this window"},
      {"no command", {"POST", "/__ipc__/", key, true}, 400, "the raw call names no command"},
      {"a malformed command", {"POST", "/__ipc__/bad%zz", key, true}, 400, "the raw call names no command"},
  };
  for (const auto& c : cases) {
    const auto admitted = admit_raw_call(c.request, key);
    if (c.status == 0) {
      // A fatal assertion, because std::get on the wrong alternative would throw.
      ASSERT_TRUE(std::holds_alternative<std::string>(admitted)) << c.what;
      EXPECT_EQ(std::get<std::string>(admitted), c.text) << c.what;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<RawCallReply>(admitted)) << c.what;
    const auto& reply = std::get<RawCallReply>(admitted);
    EXPECT_EQ(reply.status, c.status) << c.what;
    EXPECT_EQ(reply.content_type, "text/plain; charset=utf-8") << c.what;
    EXPECT_EQ(reply.body, c.text) << c.what;
  }
}

TEST(RawCall, AnswersCarryTheValueAsJsonOrTheErrorAsText) {
  // The body is compared as text, so "saved" must stay ahead of "bytes", the order in which they
  // were given.
  const auto answered = raw_call_reply(ok(Json{{"saved", true}, {"bytes", 3}}));
  EXPECT_EQ(answered.status, 200);
  EXPECT_EQ(answered.content_type, "application/json");
  EXPECT_EQ(answered.body, R"({"saved":true,"bytes":3})");
  const auto failed = raw_call_reply(fail("o arquivo não pôde ser gravado"));
  EXPECT_EQ(failed.status, 400);
  EXPECT_EQ(failed.content_type, "text/plain; charset=utf-8");
  EXPECT_EQ(failed.body, "o arquivo não pôde ser gravado");
  // A value or error with bytes that are not UTF-8 is answered with them replaced.
  const std::string bad = std::string("C:/") + '\xff' + ".csv";
  // The single byte 0xFF becomes EF BF BD, the UTF-8 form of U+FFFD. The value keeps its JSON
  // quotes, while the error below is plain text.
  EXPECT_EQ(raw_call_reply(ok(bad)).body, "\"C:/\xef\xbf\xbd.csv\"");
  EXPECT_EQ(raw_call_reply(fail(bad)).body, "C:/\xef\xbf\xbd.csv");
  EXPECT_EQ(raw_body_too_large_reply().status, 413);
  EXPECT_EQ(raw_body_unreadable_reply("broken pipe").body, "the request body could not be read: broken pipe");
}

TEST(RawCall, TheDeclaredLengthIsAHintThatIsZeroUnlessWellFormed) {
  EXPECT_EQ(declared_raw_body_length("1048576"), 1048576u);
  EXPECT_EQ(declared_raw_body_length("0"), 0u);
  // The whole text must be decimal digits: a sign, a space on either side, a hex prefix or an
  // exponent gives zero instead of the digits read so far. The last one has 23 digits, too many
  // for 64 bits, and gives zero rather than a wrapped number.
  for (const auto* bad : {"", "-1", "12 ", " 12", "0x10", "1e3", "99999999999999999999999"}) {
    EXPECT_EQ(declared_raw_body_length(std::string_view(bad)), 0u) << bad;
  }
  // A request without the header counts as zero too.
  EXPECT_EQ(declared_raw_body_length(std::nullopt), 0u);
}

}  // namespace
