// The single-instance hand-over as it travels between two starts, on every system.

#include "framework/plugins/single_instance_message.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

namespace si = balcora::single_instance;

// The arguments hold what could break a line-based message: backslashes, quotes, accented letters,
// a line feed and a tab. They have to come back byte for byte.
TEST(HandOverMessage, IsOneLineThatDecodesToWhatWasSent) {
  const si::HandOver sent{{"C:\\Programas\\vendalume-desktop.exe", "com espaço", "\"aspas\"", "linha\nnova", "\t"},
                          "C:\\Usuários\\josé"};
  const auto line = si::encode_hand_over(sent);
  ASSERT_EQ(line.back(), '\n');
  // The first line feed must also be the last byte. The one inside "linha\nnova" therefore has to
  // travel escaped; sent raw, it would end the message early.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  // The decoder gets the message without its closing line feed.
  const auto decoded = si::decode_hand_over(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->arguments, sent.arguments);
  EXPECT_EQ(decoded->working_folder, sent.working_folder);
}

TEST(HandOverMessage, TextThatIsNotUtf8IsReplacedAndStillGoes) {
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xff escape.
  const auto line = si::encode_hand_over({{"a\xff" "b"}, "/tmp"});
  const auto decoded = si::decode_hand_over(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(decoded);
  // The stray byte 0xFF comes back as U+FFFD, which is EF BF BD in UTF-8, with "a" and "b" intact
  // around it.
  EXPECT_EQ(decoded->arguments.at(0), "a\xEF\xBF\xBD" "b");
}

// Anything short of a whole, well-typed message is refused whole, never taken in part.
TEST(HandOverMessage, MalformedMessagesAreRefusedWhole) {
  const char* refused[] = {
      "",
      "not json",
      "[]",
      R"({"working_folder":"/tmp"})",
      R"({"arguments":"--x","working_folder":"/tmp"})",
      R"({"arguments":["--x",5],"working_folder":"/tmp"})",
      R"({"arguments":["--x"]})",
      R"({"arguments":["--x"],"working_folder":7})",
      R"({"arguments":["--x"],"working_folder":"/tmp"} trailing)",
  };
  for (const char* message : refused) EXPECT_FALSE(si::decode_hand_over(message)) << message;
  // Empty values are valid, and an unknown key such as "more" is ignored rather than refused.
  EXPECT_TRUE(si::decode_hand_over(R"({"arguments":[],"working_folder":"","more":1})"));
}

TEST(HandOverMessage, TheReaderTakesOneLineWithinTheBound) {
  const std::string whole = si::encode_hand_over({{"--segunda"}, "/tmp"});
  si::MessageReader in_pieces;
  EXPECT_EQ(in_pieces.add(whole.substr(0, 5)), si::MessageReader::State::incomplete);
  // The reader keeps the first five bytes between calls and completes at the line feed; what comes
  // after it in the same piece must not spoil the message.
  EXPECT_EQ(in_pieces.add(whole.substr(5) + "what follows is not read"), si::MessageReader::State::complete);
  ASSERT_TRUE(in_pieces.hand_over());
  EXPECT_EQ(in_pieces.hand_over()->arguments, std::vector<std::string>{"--segunda"});

  // A message of exactly the bound, its line feed included, is read; one byte more is refused.
  const std::string prefix = R"({"arguments":[],"working_folder":")";
  const std::string suffix = "\"}\n";
  // The filler takes up what prefix and suffix leave of the bound, and the suffix already counts
  // the line feed.
  const std::string at_bound = prefix + std::string(si::max_message_bytes - prefix.size() - suffix.size(), 'x') + suffix;
  ASSERT_EQ(at_bound.size(), si::max_message_bytes);
  si::MessageReader fits;
  EXPECT_EQ(fits.add(at_bound), si::MessageReader::State::complete);
  EXPECT_TRUE(fits.hand_over());
  si::MessageReader too_long;
  // One extra "x" after the prefix makes the message max_message_bytes + 1 long. It is refused
  // although its line feed arrives in the same call.
  EXPECT_EQ(too_long.add(prefix + "x" + at_bound.substr(prefix.size())), si::MessageReader::State::too_long);
  EXPECT_FALSE(too_long.hand_over());

  si::MessageReader malformed;
  // Complete means that a line has ended, not that it decodes; a caller still has to check
  // hand_over().
  EXPECT_EQ(malformed.add("{\"arguments\":[1]}\n"), si::MessageReader::State::complete);
  EXPECT_FALSE(malformed.hand_over());
}

TEST(HandOverMessage, OnlyTheWholeAcknowledgementCounts) {
  EXPECT_TRUE(si::is_acknowledgement("ok\n"));
  // "ok" without its line feed may be an answer cut short, so it does not count, and neither does
  // a doubled one.
  for (const char* answer : {"", "ok", "1", "ok\nok\n", "OK\n"}) EXPECT_FALSE(si::is_acknowledgement(answer)) << answer;
}

TEST(HandOverMessage, AnIdentifierMustNameOneObject) {
  EXPECT_TRUE(si::valid_app_id("store.balcora.vendalume"));
  // The last identifier is given its length, 3, because a view made from the bare literal would
  // stop at the NUL and test just "a".
  for (const std::string_view id : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                    std::string_view("a/b"), std::string_view("a\\b"), std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(si::valid_app_id(id)) << id;
  }
}

TEST(HandOverMessage, ACallbackThatThrowsIsAnsweredAsItsText) {
  const si::HandOver hand_over{{"x"}, "/"};
  int calls = 0;
  EXPECT_EQ(si::run_guarded([&](const si::HandOver&) { ++calls; }, hand_over), std::nullopt);
  EXPECT_EQ(si::run_guarded([](const si::HandOver&) { throw std::runtime_error("janela sumiu"); }, hand_over),
            "the hand-over callback failed: janela sumiu");
  // A thrown int carries no what() text, so the message ends without a colon and detail.
  EXPECT_EQ(si::run_guarded([](const si::HandOver&) { throw 42; }, hand_over), "the hand-over callback failed");
  // An empty callback is not an error.
  EXPECT_EQ(si::run_guarded({}, hand_over), std::nullopt);
  EXPECT_EQ(calls, 1);
}

}  // namespace
