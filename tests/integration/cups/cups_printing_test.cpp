// printers_list and printer_print_raw against a real CUPS scheduler. Each suite runs against the
// server that its ctest entry sets up through run-with-cupsd (see CMakeLists.txt):
//   ThreeQueues    three raw queues, the second the default, printing to the capture backend
//   NoQueues       a scheduler without printers
//   RejectingQueue one queue that refuses new jobs
//   RefusedDocument one queue that makes a job but refuses its document
//   NoScheduler    CUPS_SERVER names a socket nobody listens on
// The CUPS texts are compared in English: the tests run with LC_ALL=C.

#include "support/command_results.h"
#include "support/print_jobs.h"
#include "main/commands.h"
#include "main/native_commands.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using balcora::testing_support::answer_of;
using balcora::testing_support::error_of;
using balcora::testing_support::escpos_receipt;
using balcora::testing_support::every_byte_value_then;
using balcora::testing_support::LogLine;
using balcora::testing_support::RecordedLog;

namespace fs = std::filesystem;
using balcora::commands::CommandServices;
using balcora::commands::Json;
using balcora::framework::CommandError;
using balcora::framework::CommandResult;
using balcora::log::Level;



// What run-with-cupsd tells the tests; without it they would talk to the machine's own CUPS.
std::string from_wrapper(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) {
    ADD_FAILURE() << variable << " is not set: run these tests through run-with-cupsd";
    return {};
  }
  return value;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One job as the capture backend kept it.
struct CapturedJob {
  std::vector<std::uint8_t> bytes;
  std::string title;
  std::string printer;
};

// The backend renames job-<id>.bin into place last; the scheduler runs it soon after the job
// arrives, but on its own schedule, so this waits for it, up to a deadline.
std::optional<CapturedJob> wait_for_job(std::uint64_t job_id) {
  const fs::path folder = from_wrapper("BALCORA_CUPS_CAPTURE");
  const std::string stem = "job-" + std::to_string(job_id);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(folder / (stem + ".bin"))) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto bytes = read_file(folder / (stem + ".bin"));
  if (!bytes) return std::nullopt;
  return CapturedJob{{bytes->begin(), bytes->end()},
                     read_file(folder / (stem + ".title")).value_or("<no title>"),
                     read_file(folder / (stem + ".printer")).value_or("<no printer>")};
}

std::size_t captured_job_count() {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(from_wrapper("BALCORA_CUPS_CAPTURE"))) {
    if (entry.path().extension() == ".bin") ++count;
  }
  return count;
}

// The jobs of `queue` that the scheduler knows (it keeps the finished ones' history), or those it
// has not finished with yet (pending, held or printing).
int jobs_of(const std::string& queue, int which) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, which);
  cupsFreeJobs(count, jobs);
  return count;
}
int unfinished_jobs(const std::string& queue) { return jobs_of(queue, CUPS_WHICHJOBS_ACTIVE); }


std::vector<std::uint8_t> sixty_four_kib() {
  std::vector<std::uint8_t> bytes(64 * 1024);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
  return bytes;
}

class ThreeQueues : public testing::Test {
 protected:
  void SetUp() override {
    queues = words(from_wrapper("BALCORA_CUPS_QUEUES"));
    ASSERT_EQ(queues.size(), 3u) << "the suite expects three queues";
    ASSERT_EQ(from_wrapper("BALCORA_CUPS_DEFAULT"), queues[1]) << "the suite expects the second one default";
    capture_uri = "capture:" + from_wrapper("BALCORA_CUPS_CAPTURE");
  }

  // The answer for the three queues, keys in the interface's order; `default_index` < 0: none.
  std::string expected_list(int default_index) const {
    Json list = Json::array();
    for (std::size_t i = 0; i < queues.size(); ++i) {
      list.push_back(Json{{"name", queues[i]}, {"isDefault", static_cast<int>(i) == default_index}, {"port", capture_uri}});
    }
    return list.dump();
  }

  std::vector<std::string> queues;
  std::string capture_uri;
};

TEST_F(ThreeQueues, ListsThePrintersInOrderWithTheSecondDefault) {
  RecordedLog log;
  const auto answer = answer_of(balcora::commands::printers_list(log.services()));
  EXPECT_EQ(answer, expected_list(1));
  // Spelled out once, so that the key order is seen as the interface reads it.
  EXPECT_NE(answer.find(R"({"name":")" + queues[1] + R"(","isDefault":true,"port":"capture:)"), std::string::npos)
      << answer;
  EXPECT_TRUE(log.lines.empty());

  // The same through the command table, as the bridge calls it.
  const auto dispatched = balcora::commands::dispatch_command(log.services(), "printers_list", Json::object());
  ASSERT_TRUE(dispatched.has_value());
  EXPECT_EQ(answer_of(*dispatched), expected_list(1));
}

TEST_F(ThreeQueues, ADefaultThatNoLongerExistsMarksNoPrinter) {
  // The user's own default (which CUPS takes before the server's) names a removed queue.
  ASSERT_EQ(setenv("LPDEST", "Removida", 1), 0);
  const auto answer = answer_of(balcora::commands::printers_list(RecordedLog().services()));
  unsetenv("LPDEST");
  EXPECT_EQ(answer, expected_list(-1));
}

struct PrintCase {
  const char* what;
  std::size_t queue;  // index into the queues
  std::vector<std::uint8_t> bytes;
  std::optional<std::string> job_name;
  std::string expected_title;
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.what; }

class ThreeQueuesPrint : public ThreeQueues, public testing::WithParamInterface<PrintCase> {};

TEST_P(ThreeQueuesPrint, TheQueueGetsExactlyTheBytes) {
  const auto& c = GetParam();
  const std::string& printer = queues[c.queue];
  RecordedLog log;

  const auto result = balcora::commands::printer_print_raw(log.services(), printer, c.bytes, c.job_name);

  const auto* answer = std::get_if<Json>(&result);
  ASSERT_NE(answer, nullptr) << error_of(result);
  ASSERT_TRUE(answer->is_number_unsigned()) << answer->dump();
  const auto job_id = answer->get<std::uint64_t>();
  EXPECT_GT(job_id, 0u);
  EXPECT_LE(job_id, 0xFFFFFFFFu);

  // The capture is named by the id CUPS gave the job to its backend: the same as answered.
  const auto captured = wait_for_job(job_id);
  ASSERT_TRUE(captured.has_value()) << "job " << job_id << " never reached the capture backend";
  EXPECT_EQ(captured->bytes, c.bytes);
  EXPECT_EQ(captured->printer, printer);
  EXPECT_EQ(captured->title, c.expected_title);

  EXPECT_EQ(log.lines, (std::vector<LogLine>{{Level::info, "vendalume_desktop::printer",
                                              "print job " + std::to_string(job_id) + ": " +
                                                  std::to_string(c.bytes.size()) + " bytes to \"" + printer + "\""}}));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ThreeQueuesPrint,
    testing::Values(
        PrintCase{"escpos_receipt_without_job_name", 0, escpos_receipt(), std::nullopt, "Balcora"},
        PrintCase{"every_byte_value_to_the_default", 1, every_byte_value_then({0x00, 0x1B, 0x1D, 0xFF}), "Pedido 42 — mesa 3",
                  "Pedido 42 — mesa 3"},
        PrintCase{"sixty_four_kib", 2, sixty_four_kib(), "Relatório", "Relatório"},
        PrintCase{"one_byte", 2, {0xFF}, std::nullopt, "Balcora"}),
    [](const testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.what); });

TEST_F(ThreeQueues, PrintsThroughTheCommandTable) {
  RecordedLog log;
  const auto args = Json::parse(R"({"name":")" + queues[0] + R"(","bytes":[27,64,0,29,86,0,255],"jobName":null})");
  const auto result = balcora::commands::dispatch_command(log.services(), "printer_print_raw", args);
  ASSERT_TRUE(result.has_value());
  const auto* answer = std::get_if<Json>(&*result);
  ASSERT_NE(answer, nullptr) << error_of(*result);
  const auto captured = wait_for_job(answer->get<std::uint64_t>());
  ASSERT_TRUE(captured.has_value());
  EXPECT_EQ(captured->bytes, (std::vector<std::uint8_t>{27, 64, 0, 29, 86, 0, 255}));
  EXPECT_EQ(captured->title, "Balcora");
}

TEST_F(ThreeQueues, AnUnknownPrinterIsNotFoundWithOneWarnLine) {
  RecordedLog log;
  const auto result = balcora::commands::printer_print_raw(log.services(), "Nao-Existe", {0x1B, 0x40}, std::nullopt);
  const std::string expected = "Impressora \"Nao-Existe\" não encontrada: The printer or class does not exist.";
  EXPECT_EQ(error_of(result), expected);
  EXPECT_EQ(log.lines, (std::vector<LogLine>{{Level::warn, "vendalume_desktop::printer",
                                              "print to \"Nao-Existe\" failed: " + expected}}));
}

TEST_F(ThreeQueues, ANameWithANulPrintsNowhere) {
  // Up to its NUL the name is the first queue's: nothing may reach that queue.
  const int jobs_before = jobs_of(queues[0], CUPS_WHICHJOBS_ALL);
  RecordedLog log;
  const auto args = Json::parse(R"({"name":")" + queues[0] + R"(\u0000)" + queues[2] + R"(","bytes":[27,64]})");
  const auto result = balcora::commands::dispatch_command(log.services(), "printer_print_raw", args);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(error_of(*result), "Impressora \"" + queues[0] + "\\0" + queues[2] +
                                   "\" não encontrada: o nome contém um caractere nulo");
  EXPECT_EQ(jobs_of(queues[0], CUPS_WHICHJOBS_ALL), jobs_before);
}

TEST_F(ThreeQueues, EmptyBytesPrintNothingAndLogNothing) {
  const std::size_t jobs_before = captured_job_count();
  RecordedLog log;
  for (const auto& printer : {queues[0], std::string("Nao-Existe")}) {
    EXPECT_EQ(error_of(balcora::commands::printer_print_raw(log.services(), printer, {}, std::nullopt)),
              "Nada para imprimir");
  }
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(captured_job_count(), jobs_before);
}

TEST(NoQueues, ListsNoPrinters) {
  EXPECT_EQ(answer_of(balcora::commands::printers_list(RecordedLog().services())), "[]");
}

TEST(RejectingQueue, TheJobIsRefusedWithCupsText) {
  const auto queues = words(from_wrapper("BALCORA_CUPS_QUEUES"));
  ASSERT_EQ(queues.size(), 1u);
  RecordedLog log;
  const auto result = balcora::commands::printer_print_raw(log.services(), queues[0], {0x1B, 0x40}, std::nullopt);
  const std::string expected = "A impressora recusou o trabalho: Destination \"" + queues[0] + "\" is not accepting jobs.";
  EXPECT_EQ(error_of(result), expected);
  EXPECT_EQ(log.lines, (std::vector<LogLine>{{Level::warn, "vendalume_desktop::printer",
                                              "print to \"" + queues[0] + "\" failed: " + expected}}));
}

TEST(RefusedDocument, TheJobIsRefusedAndCancelledNotLeftInTheQueue) {
  const auto queues = words(from_wrapper("BALCORA_CUPS_QUEUES"));
  ASSERT_EQ(queues.size(), 1u);
  ASSERT_EQ(unfinished_jobs(queues[0]), 0);
  RecordedLog log;
  const auto result = balcora::commands::printer_print_raw(log.services(), queues[0], {0x1B, 0x40}, std::nullopt);
  const std::string text = error_of(result);
  const std::string prefix = "A impressora recusou o trabalho: ";
  ASSERT_TRUE(text.starts_with(prefix)) << text;
  EXPECT_GT(text.size(), prefix.size()) << "CUPS's reason is missing";
  EXPECT_EQ(log.lines, (std::vector<LogLine>{{Level::warn, "vendalume_desktop::printer",
                                              "print to \"" + queues[0] + "\" failed: " + text}}));
  EXPECT_EQ(unfinished_jobs(queues[0]), 0) << "the job without its document still waits in the queue";
  EXPECT_EQ(captured_job_count(), 0u);
}

TEST(NoScheduler, ListingFailsWithCupsTextAlone) {
  RecordedLog log;
  const auto result = balcora::commands::printers_list(log.services());
  ASSERT_FALSE(balcora::framework::is_ok(result)) << answer_of(result);
  EXPECT_FALSE(error_of(result).empty());
  EXPECT_TRUE(log.lines.empty());
}

TEST(NoScheduler, PrintingFindsNoPrinter) {
  RecordedLog log;
  const auto result = balcora::commands::printer_print_raw(log.services(), "Balcao", {0x1B, 0x40}, std::nullopt);
  const std::string text = error_of(result);
  const std::string prefix = "Impressora \"Balcao\" não encontrada: ";
  ASSERT_TRUE(text.starts_with(prefix)) << text;
  EXPECT_GT(text.size(), prefix.size()) << "CUPS's reason is missing";
  EXPECT_EQ(log.lines,
            (std::vector<LogLine>{{Level::warn, "vendalume_desktop::printer", "print to \"Balcao\" failed: " + text}}));
}

}  // namespace
