// printers_list and printer_print_raw against Wine's print spooler, which hands its jobs to the
// private CUPS of run-with-cupsd: three raw queues, the second one the default, printing to the
// capture backend.

#include "support/command_results.h"
#include "support/print_jobs.h"
#include "framework/app_config.h"
#include "main/commands.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using balcora::commands::dispatch_command;
using balcora::testing_support::error_of;
using balcora::testing_support::LogLine;
using balcora::testing_support::RecordedLog;
using balcora::testing_support::value_of;
using balcora::log::Level;
using Json = balcora::framework::Json;

const std::string identifier(balcora::config::app_config_data.identifier);

// A missing variable fails the test without stopping it, and the caller goes on with an empty
// string.
std::string from_wrapper(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) ADD_FAILURE() << variable << " is not set: run these tests through run-with-cupsd";
  return value ? value : "";
}

// Splits the variable at whitespace and keeps its order, which the tests rely on: PrintCase::queue
// is an index into this list, and the listing test compares the printers with it position by
// position. An empty variable gives an empty list.
std::vector<std::string> queues() {
  std::istringstream names(from_wrapper("BALCORA_CUPS_QUEUES"));
  std::vector<std::string> list;
  for (std::string name; names >> name;) list.push_back(name);
  return list;
}

// Binary mode keeps the print data as it is: text mode on Windows would turn CR LF into LF and
// stop at byte 0x1A. An empty file gives an empty string, one that can't be opened gives nullopt.
std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The capture backend renames job-<id>.bin into place last, on the scheduler's own schedule.
struct CapturedJob {
  std::string bytes;
  std::string title;
  std::string printer;
};
// Polls every 20 ms for up to 30 s. The .bin file is the signal that the job is complete, so the
// title and printer files are read without a wait of their own.
std::optional<CapturedJob> wait_for_job(std::uint64_t cups_job_id) {
  const fs::path folder = from_wrapper("BALCORA_CUPS_CAPTURE");
  const std::string stem = "job-" + std::to_string(cups_job_id);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(folder / (stem + ".bin"))) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A file that can't be read gives a placeholder, so the test's comparison fails with a visible
  // text.
  return CapturedJob{read_file(folder / (stem + ".bin")).value_or(""),
                     read_file(folder / (stem + ".title")).value_or("<no title>"),
                     read_file(folder / (stem + ".printer")).value_or("<no printer>")};
}

// The job of this title: Wine numbers jobs on its own, CUPS on its own.
std::optional<CapturedJob> wait_for_job_titled(const std::string& title) {
  const fs::path folder = from_wrapper("BALCORA_CUPS_CAPTURE");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Each pass scans the whole folder again, as the job may arrive at any time and jobs of other
  // titles may lie there already. The deadline is checked after a scan, so at least one is made.
  // Titles must differ between cases: of two jobs with the same title, the first one the folder
  // iterator yields is returned.
  for (;;) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("job-") && name.ends_with(".bin")) {
        // The 8 characters taken off are "job-" and ".bin": "job-12.bin" has 10, so substr(4, 2)
        // gives "12".
        auto job = wait_for_job(std::stoull(name.substr(4, name.size() - 8)));
        if (job && job->title == title) return job;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string system_text(DWORD hresult) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in `buffer`, hence
  // the cast and the LocalFree below. IGNORE_INSERTS leaves sequences such as %1 alone, since no
  // arguments are passed for them. On failure `buffer` stays null and the result is empty.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 hresult, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer ? buffer : L"");
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  return std::string(text.begin(), text.end());  // Wine's texts are English, ASCII
}

Json bytes_json(const std::vector<std::uint8_t>& bytes) {
  // Starts as an array so that no bytes give [] and not null.
  Json array = Json::array();
  for (const auto byte : bytes) array.push_back(byte);
  return array;
}

TEST(WindowsSpooler, ListsTheQueuesWithTheDefaultMarked) {
  RecordedLog log;
  const auto answer = value_of(*dispatch_command(log.services(identifier), "printers_list", Json::object()));
  const auto names = queues();
  // Both sizes are asserted before the loop, which indexes the answer by queue position.
  ASSERT_EQ(names.size(), 3u);
  ASSERT_TRUE(answer.is_array()) << answer.dump();
  ASSERT_EQ(answer.size(), 3u) << answer.dump();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& printer = answer[i];
    std::vector<std::string> keys;
    for (const auto& [key, value] : printer.items()) keys.push_back(key);
    // Compares the order too, so a missing, extra or moved key fails.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "isDefault", "port"}));
    EXPECT_EQ(printer["name"], names[i]);
    EXPECT_EQ(printer["isDefault"], names[i] == from_wrapper("BALCORA_CUPS_DEFAULT")) << printer.dump();
    EXPECT_TRUE(printer["port"].is_string());
  }
  EXPECT_TRUE(log.lines.empty());
}

// `what` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. `queue` is a zero-based position in queues().
struct PrintCase {
  const char* what;
  std::size_t queue;
  std::vector<std::uint8_t> bytes;
  std::optional<std::string> job_name;
  std::string expected_title;
};

class WindowsSpoolerPrint : public testing::TestWithParam<PrintCase> {};

// The same jobs as the Linux build's CUPS tests send, so the queue receives the same bytes.
TEST_P(WindowsSpoolerPrint, TheBytesArriveUnchanged) {
  const auto& c = GetParam();
  RecordedLog log;
  const std::string printer = queues().at(c.queue);
  Json args{{"name", printer}, {"bytes", bytes_json(c.bytes)}};
  // Without a job name the key is still sent, as null, and the job is then expected under the
  // title "Balcora".
  args["jobName"] = c.job_name ? Json(*c.job_name) : Json(nullptr);
  const auto answer = value_of(*dispatch_command(log.services(identifier), "printer_print_raw", args));
  ASSERT_TRUE(answer.is_number_unsigned()) << answer.dump();
  const auto job_id = answer.get<std::uint64_t>();
  EXPECT_GT(job_id, 0u);

  const auto captured = wait_for_job_titled(c.expected_title);
  ASSERT_TRUE(captured) << "no job titled " << c.expected_title << " reached the capture folder";
  // Built from iterators, so a 0x00 among the bytes doesn't end the expected string early.
  EXPECT_EQ(captured->bytes, std::string(c.bytes.begin(), c.bytes.end()));
  EXPECT_EQ(captured->printer, printer);
  EXPECT_EQ(log.lines, (std::vector<LogLine>{{Level::info, "vendalume_desktop::printer",
                                              "print job " + std::to_string(job_id) + ": " +
                                                  std::to_string(c.bytes.size()) + " bytes to \"" + printer + "\""}}));
}

// The second title carries a dash as the UTF-8 bytes E2 80 94, which checks that text outside
// ASCII reaches the queue intact.
INSTANTIATE_TEST_SUITE_P(
    Jobs, WindowsSpoolerPrint,
    testing::Values(PrintCase{"escpos_receipt_without_job_name", 0, balcora::testing_support::escpos_receipt(),
                              std::nullopt, "Balcora"},
                    PrintCase{"every_byte_value_to_the_default", 1,
                              balcora::testing_support::every_byte_value_then({0x00, 0x1B, 0x1D, 0xFF}),
                              "Pedido 42 \xE2\x80\x94 mesa 3", "Pedido 42 \xE2\x80\x94 mesa 3"}),
    [](const testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.what); });

TEST(WindowsSpooler, AnUnknownPrinterAnswersTheSystemsText) {
  RecordedLog log;
  const auto args = Json{{"name", "Nenhuma"}, {"bytes", Json::array({27, 64})}};
  const std::string text = error_of(*dispatch_command(log.services(identifier), "printer_print_raw", args));
  // Puts the Win32 code in the low half of an HRESULT: 1801 is 0x0709, so the text looked up is
  // that of 0x80070709.
  const std::string system = system_text(0x80070000 | ERROR_INVALID_PRINTER_NAME);
  // Without this check an empty system text would let the next comparison pass on the prefix
  // alone.
  EXPECT_FALSE(system.empty());
  EXPECT_EQ(text, "Impressora \"Nenhuma\" não encontrada: " + system);
  EXPECT_EQ(log.lines, (std::vector<LogLine>{{Level::warn, "vendalume_desktop::printer",
                                              "print to \"Nenhuma\" failed: " + text}}));
}

// Uses the unknown printer of the test above on purpose: if it were opened first, the answer would
// be the not-found text with a warning in the log.
TEST(WindowsSpooler, NothingToPrintIsRefusedBeforeThePrinterIsOpened) {
  RecordedLog log;
  const auto args = Json{{"name", "Nenhuma"}, {"bytes", Json::array()}};
  EXPECT_EQ(error_of(*dispatch_command(log.services(identifier), "printer_print_raw", args)), "Nada para imprimir");
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
