/*
 * Checks the logger from its pure text functions up to real files that rotate. The first tests
 * compare formatted lines, file names and the choice of old parts to delete without touching the
 * disk. The rest run a Logger in a temporary folder made anew for each test, with a clock that the
 * test controls. That clock matters because a rotated file is named after the time to the second:
 * the test decides whether two rotations get different names or collide. With time and line
 * lengths known, whole files can be compared byte for byte.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/plugins/log.h"

namespace balcora::log {
namespace {

namespace fs = std::filesystem;

// ---- pure text ---------------------------------------------------------------

struct LineCase {
  LocalTime time;
  Level level;
  std::string target;
  std::string message;
  std::string expected;
};

// The level name is not padded, so WARN and INFO lines are one character shorter than ERROR lines.
// Year 999 is written as 0999, which keeps the stamp at a fixed width.
TEST(LogFormat, LineHasBracketedStampLevelAndTarget) {
  const LocalTime t{2026, 3, 9, 7, 5, 31};
  const std::vector<LineCase> cases = {
      {t, Level::error, "app", "boom", "[2026-03-09][07:05:31][ERROR][app] boom\n"},
      {t, Level::warn, "app", "hm", "[2026-03-09][07:05:31][WARN][app] hm\n"},
      {t, Level::info, "vendalume_desktop", "Balcora 0.2.1 started",
       "[2026-03-09][07:05:31][INFO][vendalume_desktop] Balcora 0.2.1 started\n"},
      {t, Level::debug, "a::b", "x", "[2026-03-09][07:05:31][DEBUG][a::b] x\n"},
      {t, Level::trace, "a::b", "x", "[2026-03-09][07:05:31][TRACE][a::b] x\n"},
      // zero padding of every field, midnight and the last second of a day
      {{2026, 1, 2, 3, 4, 5}, Level::info, "t", "m", "[2026-01-02][03:04:05][INFO][t] m\n"},
      {{999, 12, 31, 23, 59, 59}, Level::info, "t", "m", "[0999-12-31][23:59:59][INFO][t] m\n"},
      {{2026, 3, 9, 0, 0, 0}, Level::info, "t", "m", "[2026-03-09][00:00:00][INFO][t] m\n"},
      // empty message keeps the blank; UTF-8 passes through untouched
      {t, Level::info, "t", "", "[2026-03-09][07:05:31][INFO][t] \n"},
      {t, Level::warn, "vendalume_desktop::printer", "impressão \"Caixa 1\" falhou",
       "[2026-03-09][07:05:31][WARN][vendalume_desktop::printer] impressão \"Caixa 1\" falhou\n"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(format_line(c.time, c.level, c.target, c.message), c.expected) << c.expected;
  }
}

// Every field of the stamp has a fixed width and runs from year to second, so sorting names of one
// base as text also sorts them by time. Deleting the oldest parts relies on this.
TEST(LogFormat, FileNames) {
  struct NameCase {
    std::string base;
    LocalTime time;
    std::string expected;
  };
  const std::vector<NameCase> cases = {
      {"vendalume", {2026, 3, 9, 7, 5, 31}, "vendalume_2026-03-09_07-05-31.log"},
      {"vendalume", {2026, 11, 30, 0, 0, 0}, "vendalume_2026-11-30_00-00-00.log"},
      {"vendalume", {2026, 12, 31, 23, 59, 59}, "vendalume_2026-12-31_23-59-59.log"},
      {"vendalume", {2026, 1, 1, 9, 8, 7}, "vendalume_2026-01-01_09-08-07.log"},
      {"app", {2027, 2, 3, 13, 0, 1}, "app_2027-02-03_13-00-01.log"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(rotated_file_name(c.base, c.time), c.expected);
  EXPECT_EQ(current_file_name("vendalume"), "vendalume.log");
}

// ---- choosing the parts to delete ---------------------------------------------

TEST(LogRotationSelection, DeletesOldestUntilKeepMinusOneRemainAndIgnoresOtherNames) {
  // The names are out of order, so the result has to come from sorting, not from the listing. Keep
  // minus one parts remain, which leaves room for one more: ManyRotationsKeepTheFourNewestParts,
  // also with keep 4, ends with four rotated files beside the current one.
  const std::vector<std::string> folder = {
      "vendalume_2026-03-09_07-05-31.log",
      "vendalume.log",
      "vendalume_2025-12-31_23-59-59.log",
      "vendalume_x.log.bak",
      "vendalume_2026-03-09_07-05-31.log.bak",
      "Vendalume_2020-01-01_00-00-00.log",
      "other.log",
      "vendalume-old.log",
      "vendalume_2026-01-15_10-00-00.log",
      "vendalume_2026-03-10_00-00-00.log",
      "vendalume_2026-02-01_08-30-00.log",
      "vendalume.txt",
      "vendalume_2026-03-01_12-00-00.log",
  };
  // six rotated parts; keep 4 leaves the three newest
  EXPECT_EQ(rotated_files_to_delete("vendalume", folder, 4),
            (std::vector<std::string>{"vendalume_2025-12-31_23-59-59.log",
                                      "vendalume_2026-01-15_10-00-00.log",
                                      "vendalume_2026-02-01_08-30-00.log"}));
}

TEST(LogRotationSelection, Counts) {
  struct CountCase {
    std::vector<std::string> names;
    std::size_t keep;
    std::vector<std::string> expected;
  };
  // Keep 0 must act like keep 1 and delete every part; since the count is unsigned, a bare keep -
  // 1 would wrap to a huge number and delete none. In the last case the shortest possible match,
  // "vendalume_.log", has 14 characters while "vendalume_log" has 13, so the prefix and the ending
  // may not share characters.
  const std::vector<CountCase> cases = {
      {{}, 4, {}},
      {{"vendalume.log", "other.log"}, 4, {}},
      // exactly keep - 1 already: nothing goes
      {{"vendalume_3.log", "vendalume_1.log", "vendalume_2.log"}, 4, {}},
      {{"vendalume_3.log", "vendalume_1.log", "vendalume_2.log", "vendalume_4.log"},
       4,
       {"vendalume_1.log"}},
      // "any text" includes the empty text, which sorts first
      {{"vendalume_a.log", "vendalume_.log", "vendalume_b.log", "vendalume_c.log"},
       4,
       {"vendalume_.log"}},
      {{"vendalume_b.log", "vendalume_a.log"}, 1, {"vendalume_a.log", "vendalume_b.log"}},
      {{"vendalume_b.log", "vendalume_a.log"}, 0, {"vendalume_a.log", "vendalume_b.log"}},
      // too short to hold "_" + ".log" around the base
      {{"vendalume_log", "vendalume.log", "vendalume_"}, 1, {}},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(rotated_files_to_delete("vendalume", c.names, c.keep), c.expected)
        << "keep " << c.keep << ", " << c.names.size() << " names";
  }
}

// ---- the logger against a real folder ---------------------------------------

std::string read_file(const fs::path& path) {
  // A file that cannot be opened reads as the empty text, so a comparison with "" would not prove
  // that the file exists.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the line feed and also returns a last line that lacks one, so a caller that
  // cares about the final line feed must check it separately.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The n-th second after 2026-03-09 00:00:00 (n below 28 days).
LocalTime second_number(int n) {
  // Turns a running count into a time of day: 3590 gives 00:59:50, and 3604 gives 01:00:04.
  return {2026, 3, 9 + n / 86400, (n / 3600) % 24, (n / 60) % 60, n % 60};
}

class LoggerTest : public ::testing::Test {
 protected:
  // The work is done here and not in a constructor because ASSERT macros return from the function,
  // which a constructor does not allow.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "balcora-log-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, so `pattern` holds the real
    // folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ / "share" / "logs";  // not there yet: the logger makes it
  }
  void TearDown() override { fs::remove_all(root_); }

  // A small limit so rotation happens after a few lines.
  Settings small_settings(std::uintmax_t max_bytes = 200) const {
    // Base name, keep and maximum level stay at their defaults, so tests using these settings keep
    // four parts and drop debug lines.
    Settings s;
    s.folder = folder_;
    s.max_file_bytes = max_bytes;
    s.to_stdout = false;
    return s;
  }

  // The test sets `now_` before each line.
  Clock test_clock() {
    // The function reads `now_` through the fixture each time it is called, so a running logger
    // sees a changed time at once. A logger holding it must not outlive the fixture.
    return [this] { return now_; };
  }

  fs::path current() const { return folder_ / "vendalume.log"; }

  fs::path root_;
  fs::path folder_;
  // The same moment appears as 2026-03-09_07-05-31 in the rotated names the tests expect; changing
  // it means changing those too.
  LocalTime now_{2026, 3, 9, 7, 5, 31};
};

TEST_F(LoggerTest, LevelFilterDropsBelowMaximum) {
  struct FilterCase {
    Level max_level;
    std::vector<std::string> written;
  };
  const std::vector<FilterCase> cases = {
      {Level::error, {"ERROR"}},
      {Level::warn, {"ERROR", "WARN"}},
      {Level::info, {"ERROR", "WARN", "INFO"}},
      {Level::trace, {"ERROR", "WARN", "INFO", "DEBUG", "TRACE"}},
  };
  for (const FilterCase& c : cases) {
    // The logger appends to an existing file, so without this each case would also find the lines
    // of the one before.
    fs::remove_all(folder_);
    // A limit far above five short lines, so no rotation can move some of them to another file.
    Settings settings = small_settings(1'000'000);
    settings.max_level = c.max_level;
    Logger logger(settings, test_clock());
    for (Level level : {Level::error, Level::warn, Level::info, Level::debug, Level::trace}) {
      logger.write(level, "t", "m");
      // Levels compare from error, the lowest, up to trace, the highest; a level is enabled when
      // it is not above the maximum.
      EXPECT_EQ(logger.enabled(level), level <= c.max_level);
    }
    std::string expected;
    for (const std::string& name : c.written) expected += "[2026-03-09][07:05:31][" + name + "][t] m\n";
    EXPECT_EQ(read_file(current()), expected) << "max " << level_name(c.max_level);
  }
}

// Other tests lean on these defaults without setting them, above all the base name and keep. The
// size limit equals the number of bytes that logs_read keeps of one file, so the two should be
// changed together.
TEST_F(LoggerTest, DefaultSettingsMatchTheShellConfiguration) {
  const Settings defaults;
  EXPECT_EQ(defaults.base_name, "vendalume");
  EXPECT_EQ(defaults.max_file_bytes, 5'000'000u);
  EXPECT_EQ(defaults.keep, 4u);
  EXPECT_EQ(defaults.max_level, Level::info);
  EXPECT_TRUE(defaults.to_stdout);
}

TEST_F(LoggerTest, StdoutGetsTheSameLinesAsTheFile) {
  Settings settings = small_settings(1'000'000);
  settings.to_stdout = true;
  Logger logger(settings, test_clock());
  testing::internal::CaptureStdout();
  logger.info("vendalume_desktop", "Balcora 0.2.1 started");
  // Below the default maximum of info, so it must be missing from both targets.
  logger.debug("vendalume_desktop", "hidden");
  logger.warn("vendalume_desktop::printer", "print to \"X\" failed: offline");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "[2026-03-09][07:05:31][INFO][vendalume_desktop] Balcora 0.2.1 started\n"
            "[2026-03-09][07:05:31][WARN][vendalume_desktop::printer] print to \"X\" failed: offline\n");
  EXPECT_EQ(read_file(current()), printed);
}

TEST_F(LoggerTest, FailingTargetsNeitherThrowNorEndTheProcess) {
  // The folder cannot be made (a regular file is in the way) ...
  write_file(root_ / "blocker", "x");
  Settings settings = small_settings();
  settings.folder = root_ / "blocker" / "logs";
  settings.to_stdout = true;

  // ... and stdout is a pipe whose reader is gone (SIGPIPE would end the process).
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // Flushed before the switch, so text already buffered goes to the real stdout and not into the
  // pipe.
  std::fflush(stdout);
  const int saved_stdout = dup(STDOUT_FILENO);
  ASSERT_GE(saved_stdout, 0);
  ASSERT_GE(dup2(pipe_fds[1], STDOUT_FILENO), 0);
  // With the only read end closed, any write to stdout now fails with EPIPE and raises SIGPIPE
  // unless the signal is held off. The write end can be closed as well, since descriptor 1 is a
  // copy of it.
  close(pipe_fds[0]);
  close(pipe_fds[1]);

  {
    // The inner scope ends the logger while stdout is still broken, so its destructor is covered
    // too.
    Logger logger(settings, test_clock());
    EXPECT_NO_THROW(logger.error("t", "first"));
    EXPECT_NO_THROW(logger.error("t", "second"));
  }

  // Leftover bytes are pushed at the broken pipe before the real stdout returns, and the stream's
  // error flag is cleared because it would otherwise stay set for the tests that follow.
  std::fflush(stdout);
  std::clearerr(stdout);
  ASSERT_GE(dup2(saved_stdout, STDOUT_FILENO), 0);
  close(saved_stdout);
  EXPECT_FALSE(fs::exists(settings.folder));

  // A throwing clock loses the line only.
  Logger throwing(small_settings(), []() -> LocalTime { throw std::runtime_error("clock"); });
  EXPECT_NO_THROW(throwing.info("t", "lost"));
}

TEST_F(LoggerTest, AppendsAcrossRunsAndMakesTheFolder) {
  {
    // The scope ends the first logger before the second opens the same file, as when the program
    // is started again.
    Logger first(small_settings(), test_clock());
    first.info("run", "one");
  }
  now_.second = 40;
  {
    Logger second(small_settings(), test_clock());
    second.info("run", "two");
  }
  EXPECT_EQ(read_file(current()),
            "[2026-03-09][07:05:31][INFO][run] one\n"
            "[2026-03-09][07:05:40][INFO][run] two\n");
  EXPECT_EQ(file_names(folder_), (std::vector<std::string>{"vendalume.log"}));
}

// Lines of 42 bytes: four fit into 200 bytes (168), a fifth would not (210).
std::string numbered(int n) {
  // Four digits keep the message at 9 characters for n up to 9999. The line is then 12 + 10 for
  // the stamp, 6 for [INFO], 3 for [t], a blank, the 9 and a line feed: 42 bytes.
  char text[16];
  std::snprintf(text, sizeof text, "line %04d", n);
  return text;
}

// The size is checked before a line is written: after four lines the file has 168 bytes, the fifth
// would make 210, so the file is rotated first and the fifth line opens the new one.
TEST_F(LoggerTest, CrossingTheLimitRotatesWithoutSplittingALine) {
  Logger logger(small_settings(), test_clock());
  std::string all_lines;
  for (int n = 1; n <= 5; ++n) {
    logger.info("t", numbered(n));
    all_lines += format_line(now_, Level::info, "t", numbered(n));
  }
  // Guards the offsets below, which cut the text at multiples of 42 and would be meaningless if
  // the line format changed.
  ASSERT_EQ(all_lines.size(), 5u * 42u);

  EXPECT_EQ(file_names(folder_), (std::vector<std::string>{"vendalume.log",
                                                           "vendalume_2026-03-09_07-05-31.log"}));
  EXPECT_EQ(read_file(folder_ / "vendalume_2026-03-09_07-05-31.log"), all_lines.substr(0, 4 * 42));
  EXPECT_EQ(read_file(current()), all_lines.substr(4 * 42));
}

TEST_F(LoggerTest, ManyRotationsKeepTheFourNewestParts) {
  Logger logger(small_settings(), test_clock());
  std::vector<std::string> written;
  for (int n = 0; n < 100; ++n) {
    // Four lines fill a file, so rotations are 28 seconds apart and no two parts share a name.
    now_ = second_number(3590 + n * 7);  // crosses minute and hour boundaries
    logger.info("t", numbered(n));
    written.push_back(format_line(now_, Level::info, "t", numbered(n)));
  }

  const std::vector<std::string> names = file_names(folder_);
  // Of 25 files made, the four newest rotated parts and the current file remain.
  ASSERT_EQ(names.size(), 5u);
  ASSERT_EQ(names.front(), "vendalume.log");  // '.' sorts before '_'

  std::string kept;  // the rotated names sort oldest first
  for (const std::string& name : names) {
    EXPECT_LE(fs::file_size(folder_ / name), 200u) << name;
    if (name != "vendalume.log") kept += read_file(folder_ / name);
  }
  // Added last because the current file sorts first by name but holds the newest lines.
  kept += read_file(current());

  // 25 files of 4 lines were made; the last five hold lines 80..99, in order.
  std::string newest;
  for (int n = 80; n < 100; ++n) newest += written[static_cast<std::size_t>(n)];
  EXPECT_EQ(kept, newest);
}

TEST_F(LoggerTest, SecondRotationInTheSameSecondSetsTheFirstAside) {
  Logger logger(small_settings(), test_clock());  // the clock stands still
  std::string all_lines;
  for (int n = 1; n <= 9; ++n) {
    logger.info("t", numbered(n));
    all_lines += format_line(now_, Level::info, "t", numbered(n));
  }
  const std::string rotated = "vendalume_2026-03-09_07-05-31.log";
  EXPECT_EQ(file_names(folder_),
            (std::vector<std::string>{"vendalume.log", rotated, rotated + ".bak"}));
  EXPECT_EQ(read_file(folder_ / (rotated + ".bak")), all_lines.substr(0, 4 * 42));
  EXPECT_EQ(read_file(folder_ / rotated), all_lines.substr(4 * 42, 4 * 42));
  EXPECT_EQ(read_file(current()), all_lines.substr(8 * 42));

  // A third rotation in that second replaces the older .bak.
  for (int n = 10; n <= 13; ++n) logger.info("t", numbered(n));
  EXPECT_EQ(read_file(folder_ / (rotated + ".bak")), all_lines.substr(4 * 42, 4 * 42));
  EXPECT_EQ(file_names(folder_).size(), 3u);
}

// The 500 bytes were not written by this logger, so the size has to come from the file on disk and
// not only from a count of its own lines.
TEST_F(LoggerTest, OversizedFileLeftBySomeoneElseRotatesOnTheFirstLine) {
  fs::create_directories(folder_);
  const std::string foreign(500, 'x');
  write_file(current(), foreign);

  Logger logger(small_settings(), test_clock());
  logger.info("t", "fresh");
  EXPECT_EQ(read_file(folder_ / "vendalume_2026-03-09_07-05-31.log"), foreign);
  EXPECT_EQ(read_file(current()), "[2026-03-09][07:05:31][INFO][t] fresh\n");
}

// A line of 333 bytes can never fit into 200. Rotating an empty file would not help, so it is
// written whole, and the next line then triggers the one rotation.
TEST_F(LoggerTest, LineLongerThanTheLimitGoesIntoAnEmptyFileWhole) {
  Logger logger(small_settings(), test_clock());
  const std::string long_message(300, 'y');
  logger.info("t", long_message);
  logger.info("t", "next");
  // One rotation only: the empty file was never rotated away.
  EXPECT_EQ(file_names(folder_), (std::vector<std::string>{"vendalume.log",
                                                           "vendalume_2026-03-09_07-05-31.log"}));
  EXPECT_EQ(read_file(folder_ / "vendalume_2026-03-09_07-05-31.log"),
            format_line(now_, Level::info, "t", long_message));
  EXPECT_EQ(read_file(current()), "[2026-03-09][07:05:31][INFO][t] next\n");
}

TEST_F(LoggerTest, ConcurrentWritersLoseNoLineAndSplitNone) {
  constexpr int threads = 8;
  constexpr int lines_per_thread = 250;
  Settings settings = small_settings(2000);
  settings.keep = 1000;  // keep every part so that every line can be counted
  // Declared before the logger because the clock refers to it and the logger must be gone first.
  // It is atomic so that calls from different threads never get the same second, which would let
  // one part push another into .bak and out of the count.
  std::atomic<int> tick{0};
  Logger logger(settings, [&tick] { return second_number(tick++); });  // one name per rotation

  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // `t` is copied because the loop goes on changing it while the thread runs.
    workers.emplace_back([&logger, t] {
      for (int n = 0; n < lines_per_thread; ++n) {
        logger.info("worker", "thread " + std::to_string(t) + " line " + std::to_string(n));
      }
    });
  }
  // All writers must be finished before the files are read, or a line still under way would look
  // lost or split.
  for (std::thread& worker : workers) worker.join();

  // regex_match has to cover the whole line, so two lines run together or a broken piece fail. The
  // thread number is a single digit, which is enough for up to ten threads.
  const std::regex whole_line(
      R"(\[\d{4}-\d{2}-\d{2}\]\[\d{2}:\d{2}:\d{2}\]\[INFO\]\[worker\] thread (\d) line (\d+))");
  std::set<std::pair<int, int>> seen;
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    ++files;
    const std::string text = read_file(entry.path());
    EXPECT_LE(text.size(), 2000u);
    // back() on an empty string is undefined, so emptiness stops the test here.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << entry.path();
    for (const std::string& line : split_lines(text)) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(line, match, whole_line)) << line;
      // emplace reports false for a pair already present, so a line written twice fails here, and
      // a lost one shows in the total of 2000 below.
      EXPECT_TRUE(seen.emplace(std::stoi(match[1]), std::stoi(match[2])).second) << line;
    }
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads * lines_per_thread));
  // Lines are 53 to 55 bytes long, so a file holds at most 37 of them and 2000 lines need more
  // than 50 files. The bound of 10 leaves a wide margin.
  EXPECT_GT(files, 10u);  // the writers really went through rotations
}

}  // namespace
}  // namespace balcora::log
