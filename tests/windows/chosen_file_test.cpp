// A chosen file written on Windows through its temporary file: the parts arrive whole, in order,
// under a name with accents, only once committed; a file never committed leaves the old content
// and no temporary file.

#include "framework/plugins/atomic_file.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using balcora::framework::plugins::AtomicFile;

std::string content(const fs::path& path) {
  // Binary mode keeps Windows from turning CR LF into LF, which would hide a difference.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Includes NUL, LF and CR, so a write that stops at a NUL or translates line ends is noticed.
std::vector<std::uint8_t> every_byte_value() {
  std::vector<std::uint8_t> bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

std::size_t entries(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ChosenFile, PartsArriveWholeAndInOrderOnlyOnCommit) {
  balcora::testing_support::TempFolder folder;
  const auto target = folder.path() / L"relatório de março.csv";
  // The unnamed stream closes at the end of the statement, so no handle of the test holds the
  // target open later.
  std::ofstream(target, std::ios::binary) << "antigo";

  auto created = AtomicFile::create(target);
  // The message is evaluated only on failure, when the variant does hold the text.
  ASSERT_TRUE(std::holds_alternative<AtomicFile>(created)) << std::get<std::string>(created);
  auto& file = std::get<AtomicFile>(created);
  const auto bytes = every_byte_value();
  EXPECT_EQ(file.write(bytes), std::nullopt);
  EXPECT_EQ(file.write(bytes), std::nullopt);
  EXPECT_EQ(content(target), "antigo") << "replaced before the commit";
  EXPECT_EQ(file.commit(), std::nullopt);

  // The second write continues after the first, giving 512 bytes.
  std::string expected(bytes.begin(), bytes.end());
  expected += expected;
  EXPECT_EQ(content(target), expected);
  EXPECT_EQ(entries(folder.path()), 1u) << "a temporary file was left behind";
}

TEST(ChosenFile, AFileNeverCommittedLeavesTheOldContent) {
  balcora::testing_support::TempFolder folder;
  const auto target = folder.path() / "caixa.csv";
  std::ofstream(target, std::ios::binary) << "antigo";
  {
    // The inner scope matters: created is destroyed at its end without a commit, and that must
    // remove the temporary file before the folder is counted.
    auto created = AtomicFile::create(target);
    ASSERT_TRUE(std::holds_alternative<AtomicFile>(created));
    EXPECT_EQ(std::get<AtomicFile>(created).write(every_byte_value()), std::nullopt);
  }
  EXPECT_EQ(content(target), "antigo");
  EXPECT_EQ(entries(folder.path()), 1u);
}

}  // namespace
