// The log in the local application-data folder: the logging facility rotates it on Windows's
// file system, and logs_read answers its newest two parts.

#include "support/command_results.h"
#include "framework/app_config.h"
#include "framework/plugins/log.h"
#include "main/commands.h"
#include "main/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using balcora::log::Level;
using balcora::log::LocalTime;

const std::string identifier(balcora::config::app_config_data.identifier);

TEST(LogFiles, RotateInTheLocalFolderAndReadBackNewestFirst) {
  balcora::testing_support::RecordedLog log;
  // Before the first line there is no log folder, and logs_read names the folder it looked in.
  const std::string missing = balcora::testing_support::error_of(
      *balcora::commands::dispatch_command(log.services(identifier), "logs_read", balcora::framework::Json::object()));
  EXPECT_TRUE(missing.starts_with("pasta de logs ")) << missing;
  EXPECT_NE(missing.find("logs: "), std::string::npos) << missing;

  balcora::log::Settings settings = balcora::log_settings(identifier);
  EXPECT_EQ(settings.folder.parent_path().parent_path().filename(), L"Local");
  settings.max_file_bytes = 300;  // a few lines per part
  settings.to_stdout = false;
  int second = 0;
  // One second later on every line, so each rotation gets a name of its own.
  balcora::log::Logger logger(settings, [&second] { return LocalTime{2026, 3, 9, 7, 5, second++ % 60}; });
  for (int i = 1; i <= 40; ++i) logger.write(Level::info, "vendalume_desktop", "linha " + std::to_string(i));

  std::vector<std::string> rotated;
  bool current = false;
  for (const auto& entry : fs::directory_iterator(settings.folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "vendalume.log") current = true;
    if (std::regex_match(name, std::regex(R"(vendalume_2026-03-09_07-05-\d\d\.log)"))) rotated.push_back(name);
  }
  EXPECT_TRUE(current);
  EXPECT_EQ(rotated.size(), 4u);

  const auto answer = balcora::testing_support::value_of(
      *balcora::commands::dispatch_command(log.services(identifier), "logs_read", balcora::framework::Json::object()));
  ASSERT_TRUE(answer.is_string()) << answer.dump();
  const std::string text = answer.get<std::string>();
  // Two sections: the newest rotated part, then the current file, which holds the last line.
  const auto first = text.find("===== vendalume_2026-03-09_07-05-");
  const auto second_header = text.find("===== vendalume.log =====\n");
  EXPECT_EQ(first, 0u) << text;
  ASSERT_NE(second_header, std::string::npos) << text;
  EXPECT_LT(first, second_header);
  EXPECT_TRUE(text.ends_with("[INFO][vendalume_desktop] linha 40\n")) << text;
  EXPECT_EQ(text.find("linha 1\n"), std::string::npos) << "an old part was read";
}

}  // namespace
