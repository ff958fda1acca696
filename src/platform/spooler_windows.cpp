// The spooler on Windows: the print spooler's own calls, a handle per job closed on every path.
// Every failure is answered with the system's text for the thread's last error.

#include "platform/spooler.h"
#include "platform/win32_text.h"

#include <winspool.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace balcora::platform {
namespace {

using win32::last_error_message;

// An open printer; ClosePrinter once it was opened, after the job's last call.
class PrinterHandle {
 public:
  explicit PrinterHandle(HANDLE handle) : handle_(handle) {}
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;
  ~PrinterHandle() { ClosePrinter(handle_); }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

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
    // Asking with no buffer fails with "buffer too small" and says how much is needed.
    EnumPrintersW(flags, nullptr, level, nullptr, 0, &needed, &returned);
    if (needed == 0) return std::vector<PrintDestination>{};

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

    HANDLE raw_handle = nullptr;
    if (!OpenPrinterW(name.data(), &raw_handle, nullptr)) {
      return RawJobOutcome{0, 0, RawJobFailure{RawJobStep::find_printer, last_error_message()}};
    }
    const PrinterHandle handle(raw_handle);

    DOC_INFO_1W document{};
    document.pDocName = document_name.data();
    document.pOutputFile = nullptr;
    document.pDatatype = data_type.data();
    const DWORD job = StartDocPrinterW(handle.get(), 1, reinterpret_cast<BYTE*>(&document));
    if (job == 0) return RawJobOutcome{0, 0, RawJobFailure{RawJobStep::start_job, last_error_message()}};

    if (!StartPagePrinter(handle.get())) {
      RawJobOutcome outcome{job, 0, RawJobFailure{RawJobStep::start_job, last_error_message()}};
      EndDocPrinter(handle.get());
      return outcome;
    }

    // One call for all the bytes; the job is ended, never cancelled, so the spooler keeps
    // whatever reached it.
    DWORD written = 0;
    const BOOL wrote = WritePrinter(handle.get(), const_cast<std::uint8_t*>(bytes.data()),
                                    static_cast<DWORD>(bytes.size()), &written);
    std::optional<RawJobFailure> failure;
    if (!wrote) failure = RawJobFailure{RawJobStep::write_bytes, last_error_message()};
    EndPagePrinter(handle.get());
    EndDocPrinter(handle.get());
    return RawJobOutcome{job, written, std::move(failure)};
  }
};

}  // namespace

std::unique_ptr<Spooler> make_system_spooler() { return std::make_unique<WindowsSpooler>(); }

}  // namespace balcora::platform
