// The application's folders on Windows, and the device settings written where they belong.

#include "support/command_results.h"
#include "framework/app_config.h"
#include "main/commands.h"
#include "platform/folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using balcora::commands::dispatch_command;
using balcora::testing_support::answer_of;
using balcora::testing_support::RecordedLog;

// The folder functions are compared with what the shell reports for the current user, then a
// setting is written through dispatch_command and its file is compared byte for byte. The settings
// test needs a profile where printer was never set, as its first answer must be null.
const std::string identifier(balcora::config::app_config_data.identifier);

fs::path known_folder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  // EXPECT_EQ is used because ASSERT_EQ cannot return from a function that gives a value; on
  // failure the folder is simply empty.
  EXPECT_EQ(SHGetKnownFolderPath(id, 0, nullptr, &path), S_OK);
  fs::path folder(path ? path : L"");
  // The shell allocated this string and the caller must free it. The path has its own copy by now,
  // and freeing null does nothing.
  CoTaskMemFree(path);
  return folder;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(KnownFolders, SettingsRoamAndLogsStayOnTheMachine) {
  const fs::path roaming = known_folder(FOLDERID_RoamingAppData);
  const fs::path local = known_folder(FOLDERID_LocalAppData);
  EXPECT_EQ(roaming.filename(), L"Roaming");
  EXPECT_EQ(local.filename(), L"Local");
  EXPECT_EQ(balcora::platform::config_folder(identifier), roaming / identifier);
  EXPECT_EQ(balcora::platform::data_folder(identifier), local / identifier);
  EXPECT_EQ(balcora::platform::log_folder(identifier), local / identifier / "logs");
}

TEST(KnownFolders, SettingsFileIsWrittenInTheRoamingFolder) {
  RecordedLog log;
  const auto services = log.services(identifier);
  const fs::path file = known_folder(FOLDERID_RoamingAppData) / identifier / "settings.json";
  EXPECT_EQ(answer_of(*dispatch_command(services, "settings_get", {{"key", "printer"}})), "null");
  const std::string value = R"({"printerName":"Balcão","paper":"80mm"})";
  EXPECT_EQ(answer_of(*dispatch_command(services, "settings_set", {{"key", "printer"}, {"value", value}})), "null");
  // The value is itself JSON text kept as a string, so its inner quotes are escaped, while ã stays
  // as the raw UTF-8 bytes C3 A3. The file has no final newline.
  EXPECT_EQ(read_file(file), "{\n  \"printer\": \"{\\\"printerName\\\":\\\"Balc\xC3\xA3o\\\",\\\"paper\\\":\\\"80mm\\\"}\"\n}");
  // No temporary file may remain beside the settings after a successful write.
  EXPECT_FALSE(fs::exists(file.parent_path() / "settings.json.tmp"));
  EXPECT_EQ(answer_of(*dispatch_command(services, "settings_get", {{"key", "printer"}})),
            balcora::framework::Json(value).dump());
}

}  // namespace
