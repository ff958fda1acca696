// invokeRaw's wire: the reserved path that names the command and the headers a command sees.

#include "framework/bridge_protocol.h"

#include <gtest/gtest.h>

namespace {

using namespace balcora::framework;

TEST(RawCall, ThePathNamesTheCommandURLEncoded) {
  struct Case {
    const char* path;
    std::optional<std::string> command;
  };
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
  EXPECT_FALSE(is_raw_call_path("/__ipc__"));
  EXPECT_FALSE(is_raw_call_path("/assets/__ipc__/x"));
}

TEST(RawCall, CommandsSeeTheSentHeadersInLowerCaseWithoutTheKey) {
  const std::vector<std::pair<std::string, std::string>> sent = {
      {"Path", "%2Ftmp%2Fa.csv"}, {"RID", "7"}, {"Balcora-Invoke-Key", "secret"}, {"Balcora-Invoke-Length", "3"}};
  const auto headers = raw_call_headers(sent);
  EXPECT_EQ(headers.at("path"), "%2Ftmp%2Fa.csv");
  EXPECT_EQ(headers.at("rid"), "7");
  EXPECT_FALSE(headers.contains("balcora-invoke-key"));
  EXPECT_FALSE(headers.contains("balcora-invoke-length"));

  RawBody body{{}, headers};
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
  EXPECT_EQ(script.find('@'), std::string::npos) << "every placeholder is filled";
}

}  // namespace
