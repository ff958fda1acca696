// The spooler on Linux: CUPS through libcups, on a connection of our own per call, so that nothing
// is kept between calls and the connection is closed on every path.

#include "platform/spooler.h"

#include <cups/cups.h>
#include <glib.h>

#include <cstring>

namespace balcora::platform {
namespace {

struct ConnectionClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, ConnectionClose>;

struct DestinationFree {
  void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFree>;

// The array that cupsGetDests2 fills; freeing it needs its length too.
class DestinationArray {
 public:
  explicit DestinationArray(http_t* http) : count_(cupsGetDests2(http, &destinations_)) {}
  ~DestinationArray() { cupsFreeDests(count_, destinations_); }
  DestinationArray(const DestinationArray&) = delete;
  DestinationArray& operator=(const DestinationArray&) = delete;

  std::span<const cups_dest_t> items() const {
    return {destinations_, count_ > 0 ? static_cast<std::size_t>(count_) : 0};
  }

 private:
  cups_dest_t* destinations_ = nullptr;
  int count_;
};

// libcups keeps the last error of the calling thread, as text in the user's language.
std::string last_error_text() {
  const char* text = cupsLastErrorString();
  if (text != nullptr && *text != '\0') return text;
  return ippErrorString(cupsLastError());
}

bool is_failure(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The server that libcups would use (CUPS_SERVER, the client.conf files, else the local socket),
// with libcups' own time limit for connecting.
Connection connect_to_server() {
  constexpr int connect_timeout_ms = 30'000;
  return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 connect_timeout_ms, nullptr));
}

std::string utf8_or_empty(const char* text) {
  if (text == nullptr || !g_utf8_validate(text, -1, nullptr)) return {};
  return text;
}

// The user's default may be an instance ("Printer/options" in lpoptions); its printer is then the
// default printer.
bool is_default_printer(const cups_dest_t& printer, std::span<const cups_dest_t> all) {
  for (const auto& destination : all) {
    if (destination.is_default && std::strcmp(destination.name, printer.name) == 0) return true;
  }
  return false;
}

class CupsSpooler final : public Spooler {
 public:
  DestinationList destinations() override {
    const auto http = connect_to_server();
    if (!http) return SpoolerError{last_error_text()};

    const DestinationArray all(http.get());
    // With no printers at all CUPS answers "not found": that is an empty list, not a failure.
    if (all.items().empty() && is_failure(cupsLastError()) && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
      return SpoolerError{last_error_text()};
    }

    std::vector<PrintDestination> printers;
    for (const auto& destination : all.items()) {
      // Instances are option sets of a printer listed already: each printer appears once.
      if (destination.instance != nullptr) continue;
      const char* device_uri = cupsGetOption("device-uri", destination.num_options, destination.options);
      printers.push_back(PrintDestination{utf8_or_empty(destination.name), is_default_printer(destination, all.items()),
                                          utf8_or_empty(device_uri)});
    }
    return printers;
  }

  RawJobOutcome print_raw(std::string_view printer, std::string_view job_name,
                          std::span<const std::uint8_t> bytes) override {
    const auto failed = [](RawJobStep step, std::uint32_t job_id = 0) {
      return RawJobOutcome{job_id, 0, RawJobFailure{step, last_error_text()}};
    };
    // libcups takes NUL-terminated names.
    const std::string name(printer);
    const std::string title(job_name);

    const auto http = connect_to_server();
    if (!http) return failed(RawJobStep::find_printer);
    if (!Destination(cupsGetNamedDest(http.get(), name.c_str(), nullptr))) return failed(RawJobStep::find_printer);

    const int job = cupsCreateJob(http.get(), name.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) return failed(RawJobStep::start_job);
    const auto job_id = static_cast<std::uint32_t>(job);

    // A job whose document was not taken would wait in the queue for one until the scheduler
    // gives up on it: it is cancelled, after its error text has been kept.
    const auto document_refused = [&] {
      RawJobOutcome outcome = failed(RawJobStep::start_job, job_id);
      cupsCancelJob2(http.get(), name.c_str(), job, 0);
      return outcome;
    };
    // The job's one and last document, handed to the printer unconverted.
    if (cupsStartDocument(http.get(), name.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
      return document_refused();
    }
    if (cupsWriteRequestData(http.get(), reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
        HTTP_STATUS_CONTINUE) {
      // libcups does not say how much of a failed write went out, so none of it is counted.
      RawJobOutcome outcome = failed(RawJobStep::write_bytes, job_id);
      // Ends the document with whatever reached the spooler; its answer adds nothing to the error.
      cupsFinishDocument(http.get(), name.c_str());
      return outcome;
    }
    // The spooler's verdict on the document comes with its answer, after the last byte: a
    // refusal there is the document refused.
    if (is_failure(cupsFinishDocument(http.get(), name.c_str()))) return document_refused();
    return RawJobOutcome{job_id, bytes.size(), std::nullopt};
  }
};

}  // namespace

std::unique_ptr<Spooler> make_system_spooler() { return std::make_unique<CupsSpooler>(); }

}  // namespace balcora::platform
