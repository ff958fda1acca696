// The update package (a ZIP holding the executable) and putting its executable in place.

#include "framework/plugins/updater_install.h"
#include "framework/plugins/updater_package.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace balcora::framework::updater;
using balcora::testing_support::read_bytes;
using balcora::testing_support::TempFolder;
using balcora::testing_support::write_bytes;

// An ELF beginning followed by filler, enough to pass as a Linux program. The literal is split so
// that the "E" is not read as part of the \x7f escape, and the length 7 counts \x7f, "ELF" and
// three more bytes.
const std::string program = std::string(
                                "\x7f"
                                "ELF\x02\x01\x01",
                                7) +
                            std::string(5000, 'p');

// A ZIP archive made in memory with libzip; `store` keeps the entries uncompressed.
std::string make_zip(const std::vector<std::pair<std::string, std::string>>& entries, bool store = false) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive gives up its reference to the buffer. This extra one keeps the buffer
  // alive so the finished bytes can be read afterwards.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : entries) {
    // The final 0 leaves the bytes with the caller: libzip reads them when the archive is closed,
    // so entries must stay unchanged until then.
    zip_source_t* file = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const auto index = zip_file_add(archive, name.c_str(), file, ZIP_FL_OVERWRITE);
    if (store) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // The archive is written into the buffer here; before this the buffer holds nothing to read.
  zip_close(archive);
  std::string out;
  if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    // The position at the end of the buffer is the size of the archive.
    out.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
  }
  // Gives back the reference taken by zip_source_keep.
  zip_source_free(buffer);
  zip_error_fini(&error);
  return out;
}

TEST(UpdatePackage, TheExecutableComesOutOfTheArchive) {
  // Another file comes first, so the executable has to be found by name and not by position.
  const auto archive = make_zip({{"LEIA-ME.txt", "notas"}, {"vendalume-desktop", program}});
  const auto extracted = extract_executable(archive, "vendalume-desktop");
  ASSERT_TRUE(extracted.ok()) << extracted.error;
  EXPECT_EQ(*extracted.value, program);
  EXPECT_EQ(package_platform(), "linux-x86_64");
}

TEST(UpdatePackage, BrokenArchivesAreRefused) {
  // A stored entry's bytes lie in the archive as they are, so one can be damaged in place.
  auto damaged = make_zip({{"vendalume-desktop", program}}, /*store=*/true);
  // The search for 100 "p" finds the filler, not the single "p" in the entry's name, and 50
  // further on lies well inside it. The size and headers stay right, so the damage shows in the
  // contents alone.
  damaged[damaged.find(std::string(100, 'p')) + 50] = 'q';
  struct Case {
    const char* what;
    std::string archive;
    std::string error;
  };
  // An empty package is reported as holding no executable, not as a broken ZIP. The name must
  // match the whole entry path, so "bin/vendalume-desktop" does not count. A shell script under
  // the right name is refused by its contents.
  const Case cases[] = {
      {"not an archive", program, "the update package is not a ZIP archive"},
      {"empty", "", "the update package holds no vendalume-desktop"},
      {"no executable", make_zip({{"outro", program}}), "the update package holds no vendalume-desktop"},
      {"executable in a folder", make_zip({{"bin/vendalume-desktop", program}}),
       "the update package holds no vendalume-desktop"},
      {"not a program", make_zip({{"vendalume-desktop", "#!/bin/sh\necho oi\n"}}),
       "the update package's vendalume-desktop is not a Linux program"},
      {"damaged entry", damaged, "the update package's vendalume-desktop is damaged"},
  };
  for (const auto& c : cases) {
    const auto extracted = extract_executable(c.archive, "vendalume-desktop");
    ASSERT_FALSE(extracted.ok()) << c.what;
    EXPECT_NE(extracted.error.find(c.error), std::string::npos) << c.what << ": " << extracted.error;
  }
}

// Lists one level, in whatever order the system gives. The expected lists hold a single name, so
// order does not matter, and a leftover temporary file would show as a second one.
std::vector<std::string> folder_listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

mode_t mode_of(const std::filesystem::path& path) {
  struct stat info;
  // A file that cannot be examined gives 0, which matches none of the expected modes.
  if (::stat(path.c_str(), &info) != 0) return 0;
  // Drops the file type bits, so the result compares directly with modes such as 0755.
  return info.st_mode & 07777;
}

TEST(UpdateInstall, ReplacesTheExecutableWholeAndLeavesNothingBeside) {
  struct Case {
    mode_t before;
    mode_t after;
  };
  // Execute is added wherever the file could be read; nothing else changes.
  const Case cases[] = {{0755, 0755}, {0644, 0755}, {0600, 0700}, {0750, 0750}};
  // 0644 is readable by owner, group and others, so each gains execute: 0755. 0600 is readable by
  // the owner alone and becomes 0700. 0750 stays, because others cannot read it.
  for (const auto& c : cases) {
    // A new folder for each case, so the listing at the end shows what this replacement left.
    TempFolder folder;
    const auto target = folder.path() / "vendalume-desktop";
    write_bytes(target, "old program");
    ::chmod(target.c_str(), c.before);

    // No value means success; a failure would come back as its text.
    EXPECT_EQ(replace_executable(target, program), std::nullopt);
    EXPECT_EQ(read_bytes(target), program);
    EXPECT_EQ(mode_of(target), c.after) << std::oct << c.before;
    EXPECT_EQ(folder_listing(folder.path()), std::vector<std::string>{"vendalume-desktop"});
  }
}

TEST(UpdateInstall, AFailedInstallLeavesNothing) {
  TempFolder folder;
  // The parent folder does not exist, so the new file cannot be written next to the target.
  const auto missing_folder = folder.path() / "no-such-folder" / "vendalume-desktop";
  const auto error = replace_executable(missing_folder, program);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("cannot write beside " + missing_folder.string()), std::string::npos) << *error;

  // A target that is a folder cannot be replaced by a file: the old one stays, no temporary.
  const auto taken = folder.path() / "vendalume-desktop";
  std::filesystem::create_directory(taken);
  // A file inside makes it possible to check that the refused replacement left the folder's
  // contents alone.
  write_bytes(taken / "inside", "x");
  const auto refused = replace_executable(taken, program);
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find("cannot replace"), std::string::npos) << *refused;
  // The new program was not left behind under another name after the refusal.
  EXPECT_EQ(folder_listing(folder.path()), std::vector<std::string>{"vendalume-desktop"});
  EXPECT_EQ(read_bytes(taken / "inside"), "x");
}

TEST(UpdateInstall, TheRunningExecutableIsFound) {
  const auto running = running_executable();
  ASSERT_TRUE(running.ok()) << running.error;
  EXPECT_TRUE(std::filesystem::is_regular_file(*running.value));
  // An absolute path keeps naming the same place when the working folder changes.
  EXPECT_TRUE(running.value->is_absolute());
}

}  // namespace
