// The updater's configuration entry and the gate of its test-only overrides.

#include "framework/plugins/updater_https.h"
#include "framework/plugins/updater_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace balcora::framework::updater;

// The good entry also carries a "windows" object that no expectation reads, so a key of that kind
// must not lead to a refusal.
TEST(UpdaterSettings, ReadsTheConfigurationEntry) {
  const auto entry = nlohmann::json::parse(R"({"endpoints": ["https://a/latest.json", "https://b/latest.json"],
    "pubkey": "a2V5", "requireSignedVersion": true, "windows": {"installMode": "passive"}})");
  const auto settings = parse_updater_settings(entry);
  ASSERT_TRUE(settings.ok()) << settings.error;
  EXPECT_EQ(settings.value->endpoints, (std::vector<std::string>{"https://a/latest.json", "https://b/latest.json"}));
  EXPECT_EQ(settings.value->pubkey, "a2V5");
  EXPECT_TRUE(settings.value->require_signed_version);
  // requireSignedVersion may be left out: the entry is still accepted and the flag reads false.
  EXPECT_FALSE(parse_updater_settings(nlohmann::json::parse(R"({"endpoints": ["https://a"], "pubkey": "a2V5"})"))
                   .value->require_signed_version);

  struct Case {
    const char* entry;
    const char* error;
  };
  // Each entry breaks one rule, and the whole message is compared, so its wording is fixed here. A
  // missing endpoint list and an empty one give the same text. A flag of the wrong type is refused
  // instead of being taken as false.
  const Case cases[] = {
      {R"([])", "the updater configuration is not an object"},
      {R"({"pubkey": "a2V5"})", "the updater configuration has no endpoints"},
      {R"({"endpoints": [], "pubkey": "a2V5"})", "the updater configuration has no endpoints"},
      {R"({"endpoints": [7], "pubkey": "a2V5"})", "the updater configuration has an endpoint that is not text"},
      {R"({"endpoints": ["https://a"], "pubkey": ""})", "the updater configuration has no public key"},
      {R"({"endpoints": ["https://a"], "pubkey": "a2V5", "requireSignedVersion": "yes"})",
       "the updater configuration's requireSignedVersion is not a boolean"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse_updater_settings(nlohmann::json::parse(c.entry)).error, c.error) << c.entry;
}

TEST(UpdaterSettings, TestOverridesOnlyUnderTheTestDriverWhenAskedFor) {
  const std::map<std::string, std::string> overrides = {{endpoint_variable, "https://127.0.0.1:9/latest.json"},
                                                        {ca_bundle_variable, "/tmp/ca.pem"},
                                                        {install_path_variable, "/tmp/install/vendalume-desktop"}};
  struct Case {
    const char* what;
    std::map<std::string, std::string> gate;
    bool honoured;
  };
  // Both variables have to be present, and "1" is the word that counts: "true" beside a set
  // WEBKIT_INSPECTOR_SERVER honours no override.
  const Case cases[] = {
      {"under the driver and asked for",
       {{"BALCORA_ALLOW_AUTOMATION", "1"}, {"WEBKIT_INSPECTOR_SERVER", "127.0.0.1:1"}},
       true},
      {"asked for without the driver", {{"BALCORA_ALLOW_AUTOMATION", "1"}}, false},
      {"under the driver, not asked for", {{"WEBKIT_INSPECTOR_SERVER", "127.0.0.1:1"}}, false},
      {"asked for with another word", {{"BALCORA_ALLOW_AUTOMATION", "true"}, {"WEBKIT_INSPECTOR_SERVER", "x"}}, false},
      {"nothing", {}, false},
  };
  for (const auto& c : cases) {
    auto environment = overrides;
    environment.insert(c.gate.begin(), c.gate.end());
    // The lookup answers null for a name that is not set, as getenv does, so the process's own
    // environment plays no part. The pointers it returns lead into environment, which outlives the
    // call.
    const auto read = read_test_overrides([&](const char* name) -> const char* {
      const auto it = environment.find(name);
      return it == environment.end() ? nullptr : it->second.c_str();
    });
    if (c.honoured) {
      EXPECT_EQ(read.endpoint, "https://127.0.0.1:9/latest.json") << c.what;
      EXPECT_EQ(read.ca_bundle, "/tmp/ca.pem") << c.what;
      EXPECT_EQ(read.install_path, std::filesystem::path("/tmp/install/vendalume-desktop")) << c.what;
    } else {
      // One override let through is enough to make this fail.
      EXPECT_FALSE(read.endpoint || read.ca_bundle || read.install_path) << c.what;
    }
  }
}

TEST(UpdaterHttps, OnlyHttpsIsFetched) {
  for (const auto* url : {"http://127.0.0.1:9/latest.json", "file:///etc/passwd", "ftp://127.0.0.1/x"}) {
    const auto answer = https_get(url, HttpsOptions{});
    ASSERT_FALSE(answer.ok()) << url;
    // Comparing the text tells a refusal of the scheme from a failed connection, which would also
    // leave ok() false. The refused address closes the message as it was given.
    EXPECT_EQ(answer.error, std::string("the update server must be reached over https: ") + url);
  }
}

}  // namespace
