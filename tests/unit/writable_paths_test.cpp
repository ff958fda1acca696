// Only the paths the save dialog answered may be written, compared in canonical form.

#include "framework/plugins/writable_paths.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

using balcora::framework::plugins::WritablePaths;
using balcora::testing_support::TempFolder;
using balcora::testing_support::write_bytes;
namespace fs = std::filesystem;

TEST(WritablePaths, AllowsExactlyTheChosenFileInAnySpellingOfItsPath) {
  TempFolder folder;
  const auto base = fs::canonical(folder.path());
  fs::create_directory(base / "exports");
  fs::create_directory_symlink(base / "exports", base / "link-to-exports");

  WritablePaths writable;
  writable.allow(base / "exports" / "vendas.csv");  // does not exist yet, like a new file

  struct Case {
    fs::path path;
    bool allowed;
  };
  const Case cases[] = {
      {base / "exports" / "vendas.csv", true},
      {base / "exports" / "." / "vendas.csv", true},
      {base / "other" / ".." / "exports" / "vendas.csv", true},
      {base / "link-to-exports" / "vendas.csv", true},  // the same file through a linked folder
      {base / "exports" / "vendas.CSV", false},
      {base / "exports" / "vendas.csv.bak", false},
      {base / "exports" / "vendas.csv" / "", false},  // a folder of that name
      {base / "exports", false},
      {base / "vendas.csv", false},
      {"exports/vendas.csv", false},  // relative
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(writable.allows(c.path), c.allowed) << c.path;
}

TEST(WritablePaths, ALinkPlantedAtTheChosenPathDoesNotLeadElsewhere) {
  TempFolder folder;
  const auto base = fs::canonical(folder.path());
  write_bytes(base / "precious", "keep");
  WritablePaths writable;
  writable.allow(base / "out.csv");
  fs::create_symlink(base / "precious", base / "out.csv");
  EXPECT_FALSE(writable.allows(base / "out.csv"));
  EXPECT_FALSE(writable.allows(base / "precious"));
}

TEST(WritablePaths, NothingIsWritableBeforeTheDialogAnswers) {
  WritablePaths writable;
  EXPECT_FALSE(writable.allows("/tmp/anything.csv"));
  writable.allow("relative.csv");  // ignored: the dialog answers absolute paths
  EXPECT_FALSE(writable.allows(fs::current_path() / "relative.csv"));
}

}  // namespace
