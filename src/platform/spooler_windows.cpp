// The spooler on Windows: the print spooler's own calls, a handle per job closed on every path.
// Every failure is answered with the system's text for the thread's last error.

#include "platform/spooler.h"
#include "platform/spooler_calls.h"
#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <winspool.h>

#include <algorithm>

#include <cstdint>
#include <memory>
#include <vector>

namespace balcora::platform {
namespace {

using win32::last_error_message;

// The user's default printer, when there is one.
std::optional<std::string> default_printer_name() {
  DWORD length = 0;
  GetDefaultPrinterW(nullptr, &length);
  if (length == 0) return std::nullopt;
  std::wstring name(length, L'\0');
  if (!GetDefaultPrinterW(name.data(), &length)) return std::nullopt;
  return win32::narrow_lossy(name.c_str());
}

class WindowsSpooler final : public Spooler {
 public:
  DestinationList destinations() override {
    constexpr DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    constexpr DWORD level = 5;
    DWORD needed = 0;
    DWORD returned = 0;
    // Asking with no buffer fails with "buffer too small" and says how much is needed; a spooler
    // that is not running fails otherwise, and that is said, not shown as no printers.
    const bool sized = EnumPrintersW(flags, nullptr, level, nullptr, 0, &needed, &returned) != 0;
    const bool too_small = !sized && GetLastError() == ERROR_INSUFFICIENT_BUFFER;
    switch (read_first_enumeration(sized, too_small, needed)) {
      case FirstEnumeration::failed:
        return SpoolerError{last_error_message()};
      case FirstEnumeration::no_printers:
        return std::vector<PrintDestination>{};
      case FirstEnumeration::fetch:
        break;
    }

    // Whole 8-byte words, so the records at the front of the buffer are aligned.
    std::vector<std::uint64_t> buffer((needed + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    if (!EnumPrintersW(flags, nullptr, level, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed, &returned)) {
      return SpoolerError{last_error_message()};
    }

    const auto default_name = default_printer_name();
    const auto* records = reinterpret_cast<const PRINTER_INFO_5W*>(buffer.data());
    std::vector<PrintDestination> printers;
    printers.reserve(returned);
    for (DWORD i = 0; i < returned; ++i) {
      std::string name = win32::narrow(records[i].pPrinterName).value_or("");
      std::string port = win32::narrow(records[i].pPortName).value_or("");
      const bool is_default = default_name && *default_name == name && records[i].pPrinterName != nullptr;
      printers.push_back(PrintDestination{std::move(name), is_default, std::move(port)});
    }
    return printers;
  }

  RawJobOutcome print_raw(std::string_view printer, std::string_view job_name,
                          std::span<const std::uint8_t> bytes) override {
    std::wstring name = win32::wide(printer);
    std::wstring document_name = win32::wide(job_name);
    std::wstring data_type = L"RAW";

    // Closed on every path once opened, after the job's last call.
    win32::PrinterHandle handle;
    if (!OpenPrinterW(name.data(), handle.put(), nullptr)) {
      return RawJobOutcome{0, 0, RawJobFailure{RawJobStep::find_printer, last_error_message()}};
    }

    DOC_INFO_1W document{};
    document.pDocName = document_name.data();
    document.pOutputFile = nullptr;
    document.pDatatype = data_type.data();
    const DWORD job = StartDocPrinterW(handle.get(), 1, reinterpret_cast<BYTE*>(&document));
    if (job == 0) return RawJobOutcome{0, 0, RawJobFailure{RawJobStep::start_job, last_error_message()}};

    // A job without its page holds nothing worth keeping: it is taken out of the queue, so it
    // does not wait there before the receipts that follow.
    if (!StartPagePrinter(handle.get())) {
      RawJobOutcome outcome{job, 0, RawJobFailure{RawJobStep::start_job, last_error_message()}};
      AbortPrinter(handle.get());
      return outcome;
    }

    // The spooler may take fewer bytes than it was given: the rest follows until all are taken
    // or a call fails. The job is then ended, never cancelled, so the spooler keeps whatever
    // reached it.
    const WriteAll wrote = write_until_taken(bytes, [&handle](std::span<const std::uint8_t> rest) {
      DWORD taken = 0;
      const auto size = static_cast<DWORD>(std::min<std::size_t>(rest.size(), MAXDWORD));
      const BOOL succeeded = WritePrinter(handle.get(), const_cast<std::uint8_t*>(rest.data()), size, &taken);
      return WriteOnce{succeeded != 0, taken};
    });
    std::optional<RawJobFailure> failure;
    if (wrote.failed) failure = RawJobFailure{RawJobStep::write_bytes, last_error_message()};
    EndPagePrinter(handle.get());
    EndDocPrinter(handle.get());
    return RawJobOutcome{job, wrote.written, std::move(failure)};
  }
};

}  // namespace

std::unique_ptr<Spooler> make_system_spooler() { return std::make_unique<WindowsSpooler>(); }

}  // namespace balcora::platform
