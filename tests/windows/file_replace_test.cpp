// A file replaced while another program holds it open without sharing its deletion, as a backup
// or sync client does: the replacement waits a bounded time for it, then says why it failed and
// leaves the old content.

#include "platform/file_io.h"
#include "platform/win32_handle.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using balcora::platform::replace_file_durably;
using balcora::platform::win32::KernelHandle;

std::string content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opened for reading, shared for reading and writing but not for deletion or renaming.
KernelHandle hold(const fs::path& path) {
  return KernelHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST(FileReplacement, AFileHeldThroughoutIsKeptAndTheReasonGiven) {
  balcora::testing_support::TempFolder folder;
  const auto target = folder.path() / "settings.json";
  ASSERT_EQ(replace_file_durably(folder.path() / "settings.json.tmp", target, R"({"a":"antigo"})"), "");
  const auto holder = hold(target);
  ASSERT_TRUE(holder.valid());

  const auto error = replace_file_durably(folder.path() / "settings.json.tmp", target, R"({"a":"novo"})");
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(content(target), R"({"a":"antigo"})");
}

TEST(FileReplacement, AFileLetGoWhileTheReplacementWaitsIsReplaced) {
  balcora::testing_support::TempFolder folder;
  const auto target = folder.path() / "settings.json";
  const auto temporary = folder.path() / "settings.json.tmp";
  ASSERT_EQ(replace_file_durably(temporary, target, R"({"a":"antigo"})"), "");
  auto holder = hold(target);
  ASSERT_TRUE(holder.valid());

  // The holder lets go once the new content is on disk beside the target, that is while the
  // rename is tried (or just before its first try).
  std::atomic<bool> done = false;
  std::thread letting_go([&] {
    while (!done && !fs::exists(temporary)) std::this_thread::yield();
    holder.reset();
  });
  const auto error = replace_file_durably(temporary, target, R"({"a":"novo"})");
  done = true;
  letting_go.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(content(target), R"({"a":"novo"})");
}

}  // namespace
