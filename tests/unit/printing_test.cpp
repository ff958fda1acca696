// The printer commands' decisions against a fake spooler: the order of the checks, the user's
// texts, the log lines and the shape of the answers. The real spooler is tested in
// tests/integration/cups.

#include "support/command_results.h"
#include "printer/raw_printing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using balcora::testing_support::answer_of;
using balcora::testing_support::error_of;
using balcora::testing_support::LogLine;
using balcora::testing_support::RecordedLog;

using balcora::commands::CommandServices;
using balcora::framework::CommandError;
using balcora::framework::CommandResult;
using balcora::framework::Json;
using balcora::log::Level;
using balcora::platform::DestinationList;
using balcora::platform::PrintDestination;
using balcora::platform::RawJobFailure;
using balcora::platform::RawJobOutcome;
using balcora::platform::RawJobStep;
using balcora::platform::SpoolerError;

// Drives the list and print commands with a spooler whose answers are set beforehand, so each test
// chooses the outcome and then reads back three things: the command's answer or error, the jobs
// that reached the spooler, and the lines in the recorded log. Job is an owned copy of one print
// call. An outcome holds a job id, the number of bytes written and an optional failure; a test
// sets it before calling print_raw, because the fake returns it whatever it is asked to print. The
// parameterised suite at the end takes the failures through each step of a job.
struct Job {
  std::string printer;
  std::string job_name;
  std::vector<std::uint8_t> bytes;
};

// Answers what it was told to and keeps every job it was given.
class FakeSpooler final : public balcora::platform::Spooler {
 public:
  // Starts as a successful, empty list rather than an error, which the test without printers
  // relies on.
  DestinationList listed = std::vector<PrintDestination>{};
  RawJobOutcome outcome;
  // In call order. An empty list proves that a command gave up before it reached the spooler.
  std::vector<Job> jobs;

  DestinationList destinations() override { return listed; }
  RawJobOutcome print_raw(std::string_view printer, std::string_view job_name,
                          std::span<const std::uint8_t> bytes) override {
    // The arguments are views into the caller's memory, so the name, title and bytes are copied to
    // stay readable after the call.
    jobs.push_back(Job{std::string(printer), std::string(job_name), {bytes.begin(), bytes.end()}});
    return outcome;
  }
};



// Ten bytes, with zeros at positions 4 and 7 and a 0xFF that is not valid UTF-8: code that treated
// the data as text would cut or alter it, and the comparison of the recorded bytes would fail.
const std::vector<std::uint8_t> receipt = {0x1B, 0x40, 'O', 'i', 0x00, 0x1D, 0x56, 0x00, 0xFF, '\n'};

TEST(PrintersList, AnswersEachPrinterWithItsKeysInOrder) {
  FakeSpooler spooler;
  spooler.listed = std::vector<PrintDestination>{{"Zebra", false, "usb://Zebra/ZD220"},
                                                 {"Balcão", true, "socket://192.0.2.7:9100"},
                                                 {"", false, ""}};
  // Compared as text, so the key order counts, the accent must stay unescaped, and a printer with
  // an empty name and port is still listed.
  EXPECT_EQ(answer_of(balcora::printer::list_printers(spooler)),
            R"([{"name":"Zebra","isDefault":false,"port":"usb://Zebra/ZD220"},)"
            R"({"name":"Balcão","isDefault":true,"port":"socket://192.0.2.7:9100"},)"
            R"({"name":"","isDefault":false,"port":""}])");
}

TEST(PrintersList, NoPrintersIsAnEmptyArray) {
  FakeSpooler spooler;
  EXPECT_EQ(answer_of(balcora::printer::list_printers(spooler)), "[]");
}

TEST(PrintersList, ASpoolerFailureIsItsTextAlone) {
  FakeSpooler spooler;
  spooler.listed = SpoolerError{"Host is down"};
  EXPECT_EQ(error_of(balcora::printer::list_printers(spooler)), "Host is down");
}

TEST(PrintRaw, EmptyBytesAreRefusedBeforeThePrinterIsLookedAt) {
  FakeSpooler spooler;
  RecordedLog log;
  // The job title is left out as well; neither a job nor a log line may result from an empty
  // print.
  const auto result = balcora::printer::print_raw(spooler, log.services(), "Sem nome", {}, std::nullopt);
  EXPECT_EQ(error_of(result), "Nada para imprimir");
  EXPECT_TRUE(spooler.jobs.empty());
  EXPECT_TRUE(log.lines.empty());
}

TEST(PrintRaw, ASuccessfulJobAnswersItsIdAndLogsOneInfoLine) {
  FakeSpooler spooler;
  // The largest 32-bit unsigned id: passing through a signed type would turn it into -1. The
  // written count equals the receipt's size and there is no failure, which together make a
  // success.
  spooler.outcome = RawJobOutcome{4294967295u, receipt.size(), std::nullopt};
  RecordedLog log;
  const auto result = balcora::printer::print_raw(spooler, log.services(), "Balcão", receipt, "Pedido 12");

  EXPECT_EQ(answer_of(result), "4294967295");
  ASSERT_EQ(spooler.jobs.size(), 1u);
  EXPECT_EQ(spooler.jobs[0].printer, "Balcão");
  EXPECT_EQ(spooler.jobs[0].job_name, "Pedido 12");
  EXPECT_EQ(spooler.jobs[0].bytes, receipt);
  EXPECT_EQ(log.lines, (std::vector<LogLine>{
                           {Level::info, "vendalume_desktop::printer", "print job 4294967295: 10 bytes to \"Balcão\""}}));
}

TEST(PrintRaw, AJobWithoutANameIsTitledWithTheProductName) {
  FakeSpooler spooler;
  spooler.outcome = RawJobOutcome{3, receipt.size(), std::nullopt};
  RecordedLog log;
  balcora::printer::print_raw(spooler, log.services(), "Balcão", receipt, std::nullopt);
  ASSERT_EQ(spooler.jobs.size(), 1u);
  EXPECT_EQ(spooler.jobs[0].job_name, "Balcora");
}

TEST(PrintRaw, WorksWithoutALog) {
  FakeSpooler spooler;
  // Failure and success each write a log line when there is a log, so both paths run here with a
  // null one.
  spooler.outcome = RawJobOutcome{0, 0, RawJobFailure{RawJobStep::find_printer, "x"}};
  const CommandServices no_log{"store.balcora.vendalume", true, nullptr};
  EXPECT_EQ(error_of(balcora::printer::print_raw(spooler, no_log, "P", receipt, std::nullopt)),
            "Impressora \"P\" não encontrada: x");
  spooler.outcome = RawJobOutcome{1, receipt.size(), std::nullopt};
  EXPECT_EQ(answer_of(balcora::printer::print_raw(spooler, no_log, "P", receipt, std::nullopt)), "1");
}

TEST(PrintRaw, ANameWithANulIsNotFoundWithoutAskingTheSpooler) {
  // The spooler takes NUL-terminated names: this one would print to "Balcao".
  const std::string name("Balcao\0Estoque", 14);
  FakeSpooler spooler;
  // The fake would report success, so the error below can come only from a check made before the
  // spooler is called.
  spooler.outcome = RawJobOutcome{7, receipt.size(), std::nullopt};
  RecordedLog log;
  const auto result = balcora::printer::print_raw(spooler, log.services(), name, receipt, std::nullopt);
  // The zero character appears as a visible backslash and 0 in both the answer and the log line,
  // so neither text is cut short at it.
  const std::string expected = "Impressora \"Balcao\\0Estoque\" não encontrada: o nome contém um caractere nulo";
  EXPECT_EQ(error_of(result), expected);
  EXPECT_TRUE(spooler.jobs.empty());
  EXPECT_EQ(log.lines, (std::vector<LogLine>{{Level::warn, "vendalume_desktop::printer",
                                              "print to \"Balcao\\0Estoque\" failed: " + expected}}));
}

struct FailureCase {
  const char* what;
  RawJobOutcome outcome;
  const char* expected;  // the answer's text; the warn line carries it too
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class PrintRawFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(PrintRawFailure, AnswersTheTextAndLogsOneWarnLine) {
  const auto& c = GetParam();
  FakeSpooler spooler;
  spooler.outcome = c.outcome;
  RecordedLog log;
  // The size is the "64" in the expected texts about incomplete prints.
  const std::vector<std::uint8_t> bytes(64, 0x1B);

  const auto result = balcora::printer::print_raw(spooler, log.services(), "Cozinha", bytes, std::nullopt);

  EXPECT_EQ(error_of(result), c.expected);
  EXPECT_EQ(log.lines, (std::vector<LogLine>{{Level::warn, "vendalume_desktop::printer",
                                              std::string("print to \"Cozinha\" failed: ") + c.expected}}));
}

// The failed step picks the wording, and the spooler's own text follows the colon. A job id does
// not make a success: id 9 with a refused document reads the same as id 0. In write_failed, 10
// written of 64 gives "10 de 64". In short_write no failure is reported, yet 63 is less than 64,
// so it still counts as incomplete, and the text ends after the colon because there is no reason
// to add.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, PrintRawFailure,
    testing::Values(
        FailureCase{"unknown_printer",
                    {0, 0, RawJobFailure{RawJobStep::find_printer, "The printer or class does not exist."}},
                    "Impressora \"Cozinha\" não encontrada: The printer or class does not exist."},
        FailureCase{"job_refused",
                    {0, 0, RawJobFailure{RawJobStep::start_job, "The printer is not accepting jobs."}},
                    "A impressora recusou o trabalho: The printer is not accepting jobs."},
        FailureCase{"document_refused", {9, 0, RawJobFailure{RawJobStep::start_job, "Bad request"}},
                    "A impressora recusou o trabalho: Bad request"},
        FailureCase{"write_failed", {9, 10, RawJobFailure{RawJobStep::write_bytes, "Broken pipe"}},
                    "Impressão incompleta (10 de 64 bytes): Broken pipe"},
        FailureCase{"short_write", {9, 63, std::nullopt}, "Impressão incompleta (63 de 64 bytes): "}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

}  // namespace
