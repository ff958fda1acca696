// Writing through a temporary file that is renamed into place: the bytes arrive whole, and a
// failure at any step leaves the folder as it was.

#include "framework/plugins/atomic_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <set>
#include <vector>

namespace {

using balcora::framework::plugins::AtomicFile;
using balcora::framework::plugins::write_file_atomically;
using balcora::testing_support::read_bytes;
using balcora::testing_support::TempFolder;
using balcora::testing_support::write_bytes;
namespace fs = std::filesystem;

// Every value from 0 to 255 comes up once per repeat, so repeats = 3 gives 768 bytes. Zero, line
// ends and values above 127 are among them, so a writer that stops at a zero or translates text
// shows up in the comparison.
std::vector<std::uint8_t> every_byte_value(std::size_t repeats = 1) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t r = 0; r < repeats; ++r) {
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

// Built from the iterator range and not from a C string, so zero bytes stay in the text.
std::string as_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A set, because directory_iterator gives names in no fixed order. Names that start with a dot are
// included, so a hidden temporary file is seen too.
std::set<std::string> listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Files may grow only to `limit` bytes while this lives: a write past it fails with EFBIG,
// the way a full disk fails half way through.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, and only
  // when it is ignored does the write return EFBIG. Both settings belong to the whole process, so
  // keep the object's scope small.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit moves. The hard limit stays as saved, which lets the destructor raise
    // the soft one again without privileges.
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // A copy would restore the saved limit when it is destroyed, while the first object still counts
  // on the lowered one.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    // The limit goes back first, so SIGXFSZ is still ignored for as long as writes can exceed it.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_signal_);
  }

 private:
  rlimit saved_{};
  void (*previous_signal_)(int) = nullptr;
};

TEST(AtomicFile, WritesEveryByteValueAndReplacesAnExistingFile) {
  TempFolder folder;
  const auto target = folder.path() / "relatório de vendas.csv";
  const auto bytes = every_byte_value(3);

  ASSERT_EQ(write_file_atomically(target, bytes), std::nullopt);
  EXPECT_EQ(read_bytes(target), as_text(bytes));
  EXPECT_EQ(listing(folder.path()), std::set<std::string>{target.filename().string()}) << "no temporary file left";

  // The mask can be read only by setting one, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // With a mask of 022 this expects 0644, with 077 it expects 0600. A temporary file kept at
  // mkstemp's 0600 would fail under the first.
  EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask);

  // Four bytes over the earlier 768: writing into the old file without truncating it would leave a
  // tail.
  const std::vector<std::uint8_t> shorter = {'n', 'o', 'v', 'o'};
  ASSERT_EQ(write_file_atomically(target, shorter), std::nullopt);
  EXPECT_EQ(read_bytes(target), "novo");
  EXPECT_EQ(listing(folder.path()).size(), 1u);
}

TEST(AtomicFile, PartsWrittenInTurnArriveInOrderOnlyOnCommit) {
  TempFolder folder;
  const auto target = folder.path() / "export.zip";
  auto created = AtomicFile::create(target);
  ASSERT_TRUE(std::holds_alternative<AtomicFile>(created)) << std::get<std::string>(created);
  // A reference into the variant, so the file lives exactly as long as `created`.
  auto& file = std::get<AtomicFile>(created);
  // A rename cannot cross file systems, so the temporary file has to sit beside the target.
  EXPECT_EQ(file.temporary().parent_path(), folder.path());

  const auto part = every_byte_value();
  for (int i = 0; i < 4; ++i) ASSERT_EQ(file.write(part), std::nullopt);
  EXPECT_FALSE(fs::exists(target)) << "not in place before the commit";
  ASSERT_EQ(file.commit(), std::nullopt);
  // Four parts of 256 bytes make 1024, the same bytes as four repeats in a single vector.
  EXPECT_EQ(read_bytes(target), as_text(every_byte_value(4)));
  EXPECT_EQ(listing(folder.path()), std::set<std::string>{"export.zip"});
}

// Each failure leaves the folder exactly as it was: the old file with its old bytes, no
// temporary file, no half-written target.
TEST(AtomicFile, AFailureAtAnyStepLeavesTheFolderAsItWas) {
  struct Case {
    const char* name;
    std::function<bool(const fs::path& target)> attempt;  // true when the write reported failure
  };
  const Case cases[] = {
      {"the disk fills half way",
       [](const fs::path& target) {
         // 64 KiB of the 1 MiB fit, so the failure comes after real bytes have reached the disk.
         // The limit is lifted after the return value has been computed.
         FileSizeLimit limit(64 * 1024);
         return write_file_atomically(target, std::vector<std::uint8_t>(1024 * 1024, 0x5A)).has_value();
       }},
      {"a later part fails and the page still closes",
       [](const fs::path& target) {
         auto created = AtomicFile::create(target);
         auto& file = std::get<AtomicFile>(created);
         EXPECT_EQ(file.write(every_byte_value()), std::nullopt);
         {
           // The inner block lifts the limit before the next write, so that write's failure can
           // come only from the file remembering the earlier one.
           FileSizeLimit limit(1024);
           EXPECT_TRUE(file.write(std::vector<std::uint8_t>(8192, 1)).has_value());
         }
         EXPECT_TRUE(file.write(every_byte_value()).has_value()) << "spoiled after a failure";
         return file.commit().has_value();
       }},
      {"the file is never closed",
       [](const fs::path& target) {
         auto created = AtomicFile::create(target);
         EXPECT_EQ(std::get<AtomicFile>(created).write(every_byte_value()), std::nullopt);
         // Nothing reports an error here, so true is returned by hand. The cleanup under test
         // happens when `created` is destroyed on return.
         return true;  // dropped without a commit
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so what one leaves behind cannot hide or cause a failure in the
    // next.
    TempFolder folder;
    const auto target = folder.path() / "caixa.xlsx";
    write_bytes(target, "conteúdo antigo");
    EXPECT_TRUE(c.attempt(target));
    EXPECT_EQ(read_bytes(target), "conteúdo antigo");
    EXPECT_EQ(listing(folder.path()), std::set<std::string>{"caixa.xlsx"});
  }
}

TEST(AtomicFile, RefusesWhatItCannotPutInPlace) {
  TempFolder folder;
  fs::create_directory(folder.path() / "a folder");
  // The file inside lets the test see that the folder's content survived, beyond the folder's own
  // name.
  write_bytes(folder.path() / "a folder" / "inside", "x");

  // The target is a folder: the rename fails, the folder and its content stay.
  const auto error = write_file_atomically(folder.path() / "a folder", every_byte_value());
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("a folder"), std::string::npos) << *error;
  EXPECT_EQ(read_bytes(folder.path() / "a folder" / "inside"), "x");
  EXPECT_EQ(listing(folder.path()), std::set<std::string>{"a folder"});

  // A missing folder or a relative path: nothing is created anywhere.
  EXPECT_TRUE(write_file_atomically(folder.path() / "missing" / "out.csv", every_byte_value()).has_value());
  EXPECT_TRUE(write_file_atomically("relative.csv", every_byte_value()).has_value());
  // A relative path resolves against the working directory, outside the temporary folder, so it
  // needs a check of its own.
  EXPECT_FALSE(fs::exists("relative.csv"));
  EXPECT_EQ(listing(folder.path()), std::set<std::string>{"a folder"});
}

}  // namespace
