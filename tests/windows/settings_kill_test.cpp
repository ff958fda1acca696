// settings.json under sudden death: a writer process rewrites it in a loop and is terminated at
// a moment of the test's choosing, again and again; the file must always hold one whole value.

#include "support/command_results.h"
#include "framework/app_config.h"
#include "main/commands.h"
#include "platform/folders.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::string identifier(balcora::config::app_config_data.identifier);

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number of the value the file holds, or nothing while there is no file; a file that is not
// one whole value fails the test.
std::optional<long> value_number(const fs::path& file) {
  const auto text = read_file(file);
  if (!text) return std::nullopt;
  const auto document = nlohmann::json::parse(*text, nullptr, false);
  EXPECT_TRUE(document.is_object() && document.size() == 1 && document["printer"].is_string()) << *text;
  if (!document.is_object() || !document["printer"].is_string()) return std::nullopt;
  const std::string value = document["printer"].get<std::string>();
  EXPECT_TRUE(value.starts_with("valor-")) << value;
  const long number = std::stol(value.substr(6));
  EXPECT_EQ(value, "valor-" + std::to_string(number) + std::string(static_cast<std::size_t>(number % 97), '.'));
  return number;
}

struct Process {
  PROCESS_INFORMATION info{};
  ~Process() {
    if (info.hProcess) {
      TerminateProcess(info.hProcess, 1);
      WaitForSingleObject(info.hProcess, 10'000);
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
    }
  }
};

TEST(SettingsUnderKill, TheFileIsAlwaysWhole) {
  const char* writer = std::getenv("BALCORA_SETTINGS_WRITER");
  ASSERT_NE(writer, nullptr) << "BALCORA_SETTINGS_WRITER names the writer executable";
  const fs::path file = balcora::platform::config_folder(identifier) / "settings.json";
  std::mt19937 random(20261217);
  for (int round = 0; round < 20; ++round) {
    std::error_code ignored;
    fs::remove(file, ignored);
    // The moment: once the writer has replaced the file a chosen number of times.
    const long target = std::uniform_int_distribution<long>(1, 60)(random);

    Process process;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = std::string("\"") + writer + "\"";
    // Wine on a loaded machine can refuse a start with ERROR_INTERNAL_ERROR when the new process
    // does not report in soon enough; the file's integrity is what is tested here, so such a start
    // is tried again, a few times.
    DWORD start_error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process.info)) {
        start_error = ERROR_SUCCESS;
        break;
      }
      start_error = GetLastError();
      if (start_error != ERROR_INTERNAL_ERROR) break;
    }
    ASSERT_EQ(start_error, static_cast<DWORD>(ERROR_SUCCESS)) << "round " << round << ": the writer did not start";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    long seen = 0;
    while (seen < target && std::chrono::steady_clock::now() < deadline) {
      seen = value_number(file).value_or(0);
      if (WaitForSingleObject(process.info.hProcess, 0) == WAIT_OBJECT_0) break;
    }
    EXPECT_GE(seen, target) << "round " << round << ": the writer did not get that far";
    ASSERT_TRUE(TerminateProcess(process.info.hProcess, 9)) << GetLastError();
    ASSERT_EQ(WaitForSingleObject(process.info.hProcess, 10'000), WAIT_OBJECT_0);
    // Whatever moment the writer died at, a reader finds one whole value.
    const auto after = value_number(file);
    ASSERT_TRUE(after) << "round " << round << ": no settings file";
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
