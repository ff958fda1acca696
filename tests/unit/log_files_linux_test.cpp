// logs_read: which log files are shown, in which order, and how each one is cut and decoded.

#include "main/file_io.h"
#include "main/log_listing.h"
#include "main/log_reading.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace balcora::commands {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::write_bytes;

std::string describe(const framework::CommandResult& result) {
  if (const auto* value = std::get_if<0>(&result)) {
    return value->is_string() ? "ok " + value->get<std::string>() : "not a text: " + value->dump();
  }
  return "error " + std::get<1>(result).text;
}
std::string header(const std::string& name) { return "===== " + name + " =====\n"; }

// ---- choosing the files (pure) -------------------------------------------------------------

TEST(LogFileName, MatchesCurrentRotatedAndCopiesOnly) {
  for (const char* name :
       {"vendalume.log", "vendalume_2026-03-09_07-05-31.log", "vendalume-old.log", "vendalume_.log"}) {
    EXPECT_TRUE(is_log_file_name(name)) << name;
  }
  for (const char* name : {"vendalume_2026-03-09_07-05-31.log.bak", "Vendalume.log", "vendalume.txt", "vendalume.LOG",
                           "vendalume", "vendalum.log", "xvendalume.log", "vendalume\xFF.log"}) {
    EXPECT_FALSE(is_log_file_name(name)) << name;
  }
}

TEST(LogFileChoice, NewestTwoOlderFirstAndTiesInListingOrder) {
  const auto entry = [](std::int64_t time, const char* name) { return LogFileEntry{time, fs::path("/logs") / name}; };
  struct Case {
    std::vector<LogFileEntry> listing;
    std::vector<LogFileEntry> sorted;  // by sort_log_files
    std::vector<LogFileEntry> chosen;  // by choose_log_files
  };
  const std::vector<Case> cases = {
      {{}, {}, {}},
      {{entry(5, "a")}, {entry(5, "a")}, {entry(5, "a")}},
      {{entry(1, "old"), entry(9, "new")}, {entry(9, "new"), entry(1, "old")}, {entry(1, "old"), entry(9, "new")}},
      // b and c have the same time: b stays ahead of c, so c (the second of the two) comes first.
      {{entry(5, "a"), entry(9, "b"), entry(9, "c"), entry(1, "d")},
       {entry(9, "b"), entry(9, "c"), entry(5, "a"), entry(1, "d")},
       {entry(9, "c"), entry(9, "b")}},
      {{entry(7, "x"), entry(7, "y"), entry(7, "z")}, {entry(7, "x"), entry(7, "y"), entry(7, "z")},
       {entry(7, "y"), entry(7, "x")}},
      // Times before 1970 are negative and still order.
      {{entry(-3, "a"), entry(2, "b"), entry(-1, "c")}, {entry(2, "b"), entry(-1, "c"), entry(-3, "a")},
       {entry(-1, "c"), entry(2, "b")}},
  };
  for (const Case& c : cases) {
    auto sorted = c.listing;
    sort_log_files(sorted);
    EXPECT_EQ(sorted, c.sorted);
    EXPECT_EQ(choose_log_files(c.listing), c.chosen);
  }
}

TEST(LogSection, HeaderTextAndFinalLineFeed) {
  struct Case {
    std::string bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", header("vendalume.log")},
      {"linha\n", header("vendalume.log") + "linha\n"},
      {"sem fim", header("vendalume.log") + "sem fim\n"},
      {"a\xFF" "b\n", header("vendalume.log") + "a\xEF\xBF\xBD" "b\n"},
      // A truncated three-byte character is one replacement; a lone continuation byte is one.
      {"x\xE2\x82" "y\x82", header("vendalume.log") + "x\xEF\xBF\xBDy\xEF\xBF\xBD\n"},
      {std::string("nul \0 ok\n", 9), header("vendalume.log") + std::string("nul \0 ok\n", 9)},
  };
  for (const Case& c : cases) {
    std::string answer;
    append_log_section(answer, "vendalume.log", c.bytes);
    EXPECT_EQ(answer, c.expected);
  }
}

// ---- the folder ----------------------------------------------------------------------------

class LogFolder : public ::testing::Test {
 protected:
  LogFolder() { fs::create_directories(folder()); }

  fs::path folder() const { return temp_.path() / "logs"; }
  AppFolder app_folder() const { return {folder(), {}}; }

  // A file last written `age` before the test began (a negative age is later).
  void put(const std::string& name, const std::string& bytes, std::chrono::seconds age) const {
    write_bytes(folder() / name, bytes);
    fs::last_write_time(folder() / name, start_ - age);
  }

  TempFolder temp_;
  const fs::file_time_type start_ = fs::file_time_type::clock::now();
};

using std::chrono::seconds;

TEST_F(LogFolder, OnlyTheCurrentFile) {
  const std::string line = "[2026-03-09][07:05:31][INFO][vendalume_desktop] Balcora 0.2.1 started\n";
  put("vendalume.log", line, seconds(0));
  EXPECT_EQ(describe(read_logs(app_folder())), "ok " + header("vendalume.log") + line);
}

TEST_F(LogFolder, EmptyCurrentFileIsItsHeaderOnly) {
  put("vendalume.log", "", seconds(0));
  EXPECT_EQ(describe(read_logs(app_folder())), "ok " + header("vendalume.log"));
}

TEST_F(LogFolder, NewestRotatedPartThenCurrentFile) {
  put("vendalume_2026-03-09_07-05-31.log", "oldest\n", seconds(300));
  put("vendalume_2026-03-09_08-05-31.log", "older\n", seconds(200));
  put("vendalume_2026-03-09_09-05-31.log", "newest part\n", seconds(100));
  put("vendalume.log", "current", seconds(0));
  EXPECT_EQ(describe(read_logs(app_folder())), "ok " + header("vendalume_2026-03-09_09-05-31.log") + "newest part\n" +
                                                   header("vendalume.log") + "current\n");
}

TEST_F(LogFolder, CopyWithALogNameCountsAndOtherNamesDoNot) {
  put("vendalume_2026-03-09_07-05-31.log", "oldest\n", seconds(300));
  put("vendalume.log", "current\n", seconds(60));
  put("vendalume-old.log", "copied in\n", seconds(0));
  // Newer still, but not log files.
  put("Vendalume.log", "wrong case\n", seconds(-60));
  put("vendalume.txt", "wrong extension\n", seconds(-60));
  put("vendalume_2026-03-09_07-05-31.log.bak", "set aside\n", seconds(-60));
  fs::create_symlink(folder() / "missing.log", folder() / "vendalume_dangling.log");  // no metadata
  EXPECT_EQ(describe(read_logs(app_folder())),
            "ok " + header("vendalume.log") + "current\n" + header("vendalume-old.log") + "copied in\n");
}

TEST_F(LogFolder, SameTimesFollowTheListing) {
  const std::map<std::string, std::string> same_time = {{"vendalume_2026-03-09_07-05-31.log", "a\n"},
                                                        {"vendalume_2026-03-09_08-05-31.log", "b\n"}};
  for (const auto& [name, text] : same_time) put(name, text, seconds(10));
  put("vendalume.log", "older\n", seconds(100));
  std::vector<std::string> listed;
  for (const auto& entry : fs::directory_iterator(folder())) {
    if (same_time.contains(entry.path().filename().string())) listed.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(listed.size(), 2u);
  // The first listed stays ahead among equals, then the two kept swap places.
  EXPECT_EQ(describe(read_logs(app_folder())), "ok " + header(listed[1]) + same_time.at(listed[1]) +
                                                   header(listed[0]) + same_time.at(listed[0]));
}

TEST_F(LogFolder, KeepsTheLastFiveMillionBytes) {
  struct Case {
    std::string first_four_bytes;  // the first three are left out
    std::string kept_start;        // what the fourth becomes
  };
  const std::vector<Case> cases = {
      {"abcx", "x"},
      // The cut falls inside "ç" (C3 A7): what is left of it is replaced.
      {"ab\xC3\xA7", "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    const std::string rest = std::string(log_section_bytes - 2, 'x') + "\n";
    ASSERT_EQ(c.first_four_bytes.size() + rest.size(), 5'000'003u);
    put("vendalume.log", c.first_four_bytes + rest, seconds(0));
    const std::string answer = describe(read_logs(app_folder()));
    // Compared whole but reported short: a failure should not print five megabytes.
    EXPECT_TRUE(answer == "ok " + header("vendalume.log") + c.kept_start + rest)
        << answer.substr(0, 80) << "... (" << answer.size() << " bytes)";
  }
}

TEST_F(LogFolder, FailuresAndNothingToShow) {
  EXPECT_EQ(describe(read_logs(AppFolder{{}, "unknown path"})), "error pasta de logs: unknown path");

  const fs::path missing = temp_.path() / "nowhere" / "logs";
  EXPECT_EQ(describe(read_logs(AppFolder{missing, {}})),
            "error pasta de logs " + missing.string() + ": " +
                std::error_code(ENOENT, std::system_category()).message());

  EXPECT_EQ(describe(read_logs(app_folder())), "ok ");  // an empty folder
  put("vendalume.txt", "x\n", seconds(0));
  put("Vendalume.log", "x\n", seconds(0));
  EXPECT_EQ(describe(read_logs(app_folder())), "ok ");

  // A folder with a log file's name is chosen and cannot be read: the whole call fails.
  put("vendalume.log", "current\n", seconds(60));
  fs::create_directory(folder() / "vendalume_2026-03-09_07-05-31.log");
  EXPECT_EQ(describe(read_logs(app_folder())), "error " + (folder() / "vendalume_2026-03-09_07-05-31.log").string() +
                                                   ": " + std::error_code(EISDIR, std::system_category()).message());
}

// Runs `read` on a thread and waits for it a bounded time. A read stuck on a FIFO is set free by
// opening the FIFO for writing and closing it again, so a failing test still ends.
template <typename Read>
auto without_blocking(Read read, const fs::path& fifo) {
  auto pending = std::async(std::launch::async, read);
  const bool finished = pending.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!finished) {
    ADD_FAILURE() << "the read blocked on " << fifo;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         pending.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready &&
         std::chrono::steady_clock::now() < deadline;) {
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
    }
  }
  return pending.get();
}

TEST_F(LogFolder, OnlyRegularFilesAreReadAndNothingBlocks) {
  put("vendalume.log", "current\n", seconds(60));
  // Newer than the log, named like one, but a pipe, a socket and a link to a character device:
  // none of them is a log file, and opening the pipe for reading would wait for a writer.
  const fs::path fifo = folder() / "vendalume-pipe.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (folder() / "vendalume-socket.log").string();
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  fs::create_symlink("/dev/zero", folder() / "vendalume-zero.log");

  const auto answer = without_blocking([this] { return describe(read_logs(app_folder())); }, fifo);
  EXPECT_EQ(answer, "ok " + header("vendalume.log") + "current\n");

  // Read directly, as when a pipe takes a listed file's place before it is read.
  for (const fs::path& path : {fifo, folder() / "vendalume-zero.log"}) {
    const auto file = without_blocking([&path] { return read_whole_file(path); }, fifo);
    EXPECT_EQ(file.error, std::error_code(EINVAL, std::system_category())) << path;
    EXPECT_EQ(file.bytes, "") << path;
  }
  ::close(listener);
}

}  // namespace
}  // namespace balcora::commands
