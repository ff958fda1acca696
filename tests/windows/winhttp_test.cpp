// The update download's transport on Windows: WinHTTP, reaching nothing in the test's private
// network, fails with a text that names the address, within its time limits.

#include "framework/plugins/updater_https.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace balcora::framework::updater;

TEST(WinHttp, AnAddressNobodyAnswersOnFailsNamingIt) {
  const std::string url = "https://127.0.0.1:9/latest.json";
  const auto answer = https_get(url, HttpsOptions{"Balcora/0.2.1", std::nullopt, 30'000, 1'000'000, nullptr});
  ASSERT_FALSE(answer.ok());
  const std::string prefix = "could not fetch " + url + ": ";
  EXPECT_TRUE(answer.error.starts_with(prefix)) << answer.error;
  EXPECT_GT(answer.error.size(), prefix.size()) << answer.error;
}

TEST(WinHttp, ACertificateBundleOfItsOwnIsRefused) {
  const auto answer = https_get("https://127.0.0.1:9/latest.json", HttpsOptions{"", "C:\\ca.pem", 0, 0, nullptr});
  ASSERT_FALSE(answer.ok());
  EXPECT_NE(answer.error.find("WinHTTP trusts the system's"), std::string::npos) << answer.error;
}

}  // namespace
