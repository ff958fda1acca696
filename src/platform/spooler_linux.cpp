// The spooler on Linux: CUPS through libcups, on a connection of our own per call, so that nothing
// is kept between calls and the connection is closed on every path. libcups is opened on the first
// call (see library_on_demand.h): with it comes its TLS library, which the program would otherwise
// set up at start-up for a session that may never print.

#include "platform/spooler.h"

#include <cups/cups.h>
#include <glib.h>

#include <cstring>

#include "platform/library_on_demand.h"

namespace balcora::platform {
namespace {

// The functions of libcups that the spooler calls.
struct Cups {
  decltype(&::httpConnect2) connect;
  decltype(&::httpClose) close;
  decltype(&::cupsServer) server;
  decltype(&::ippPort) port;
  decltype(&::cupsEncryption) encryption;
  decltype(&::cupsGetDests2) get_dests;
  decltype(&::cupsGetNamedDest) get_named_dest;
  decltype(&::cupsFreeDests) free_dests;
  decltype(&::cupsGetOption) get_option;
  decltype(&::cupsCreateJob) create_job;
  decltype(&::cupsCancelJob2) cancel_job;
  decltype(&::cupsStartDocument) start_document;
  decltype(&::cupsWriteRequestData) write_request_data;
  decltype(&::cupsFinishDocument) finish_document;
  decltype(&::cupsLastError) last_error;
  decltype(&::cupsLastErrorString) last_error_string;
  decltype(&::ippErrorString) error_string;
};

// libcups, or why it could not be opened.
std::variant<Cups, std::string> open_cups() {
  LibraryOnDemand library("libcups.so.2");
  const Cups cups{
      BALCORA_LIBRARY_FUNCTION(library, httpConnect2),      BALCORA_LIBRARY_FUNCTION(library, httpClose),
      BALCORA_LIBRARY_FUNCTION(library, cupsServer),        BALCORA_LIBRARY_FUNCTION(library, ippPort),
      BALCORA_LIBRARY_FUNCTION(library, cupsEncryption),    BALCORA_LIBRARY_FUNCTION(library, cupsGetDests2),
      BALCORA_LIBRARY_FUNCTION(library, cupsGetNamedDest),  BALCORA_LIBRARY_FUNCTION(library, cupsFreeDests),
      BALCORA_LIBRARY_FUNCTION(library, cupsGetOption),     BALCORA_LIBRARY_FUNCTION(library, cupsCreateJob),
      BALCORA_LIBRARY_FUNCTION(library, cupsCancelJob2),    BALCORA_LIBRARY_FUNCTION(library, cupsStartDocument),
      BALCORA_LIBRARY_FUNCTION(library, cupsWriteRequestData), BALCORA_LIBRARY_FUNCTION(library, cupsFinishDocument),
      BALCORA_LIBRARY_FUNCTION(library, cupsLastError),     BALCORA_LIBRARY_FUNCTION(library, cupsLastErrorString),
      BALCORA_LIBRARY_FUNCTION(library, ippErrorString),
  };
  if (!library.ok()) return "printing needs CUPS: " + library.error();
  return cups;
}

struct ConnectionClose {
  const Cups* cups;
  void operator()(http_t* http) const { cups->close(http); }
};
using Connection = std::unique_ptr<http_t, ConnectionClose>;

struct DestinationFree {
  const Cups* cups;
  void operator()(cups_dest_t* destination) const { cups->free_dests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFree>;

// The array that cupsGetDests2 fills; freeing it needs its length too.
class DestinationArray {
 public:
  DestinationArray(const Cups& cups, http_t* http) : cups_(cups), count_(cups.get_dests(http, &destinations_)) {}
  ~DestinationArray() { cups_.free_dests(count_, destinations_); }
  DestinationArray(const DestinationArray&) = delete;
  DestinationArray& operator=(const DestinationArray&) = delete;

  std::span<const cups_dest_t> items() const {
    return {destinations_, count_ > 0 ? static_cast<std::size_t>(count_) : 0};
  }

 private:
  const Cups& cups_;
  cups_dest_t* destinations_ = nullptr;
  int count_;
};

// libcups keeps the last error of the calling thread, as text in the user's language.
std::string last_error_text(const Cups& cups) {
  const char* text = cups.last_error_string();
  if (text != nullptr && *text != '\0') return text;
  return cups.error_string(cups.last_error());
}

bool is_failure(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The server that libcups would use (CUPS_SERVER, the client.conf files, else the local socket),
// with libcups' own time limit for connecting.
Connection connect_to_server(const Cups& cups) {
  constexpr int connect_timeout_ms = 30'000;
  return Connection(cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                                 connect_timeout_ms, nullptr),
                    ConnectionClose{&cups});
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
    auto opened = open_cups();
    if (auto* error = std::get_if<std::string>(&opened)) return SpoolerError{*error};
    const Cups& cups = std::get<Cups>(opened);
    const auto http = connect_to_server(cups);
    if (!http) return SpoolerError{last_error_text(cups)};

    const DestinationArray all(cups, http.get());
    // With no printers at all CUPS answers "not found": that is an empty list, not a failure.
    if (all.items().empty() && is_failure(cups.last_error()) && cups.last_error() != IPP_STATUS_ERROR_NOT_FOUND) {
      return SpoolerError{last_error_text(cups)};
    }

    std::vector<PrintDestination> printers;
    for (const auto& destination : all.items()) {
      // Instances are option sets of a printer listed already: each printer appears once.
      if (destination.instance != nullptr) continue;
      const char* device_uri = cups.get_option("device-uri", destination.num_options, destination.options);
      printers.push_back(PrintDestination{utf8_or_empty(destination.name), is_default_printer(destination, all.items()),
                                          utf8_or_empty(device_uri)});
    }
    return printers;
  }

  RawJobOutcome print_raw(std::string_view printer, std::string_view job_name,
                          std::span<const std::uint8_t> bytes) override {
    auto opened = open_cups();
    if (auto* error = std::get_if<std::string>(&opened)) {
      return RawJobOutcome{0, 0, RawJobFailure{RawJobStep::find_printer, *error}};
    }
    const Cups& cups = std::get<Cups>(opened);
    const auto failed = [&cups](RawJobStep step, std::uint32_t job_id = 0) {
      return RawJobOutcome{job_id, 0, RawJobFailure{step, last_error_text(cups)}};
    };
    // libcups takes NUL-terminated names.
    const std::string name(printer);
    const std::string title(job_name);

    const auto http = connect_to_server(cups);
    if (!http) return failed(RawJobStep::find_printer);
    if (!Destination(cups.get_named_dest(http.get(), name.c_str(), nullptr), DestinationFree{&cups})) {
      return failed(RawJobStep::find_printer);
    }

    const int job = cups.create_job(http.get(), name.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) return failed(RawJobStep::start_job);
    const auto job_id = static_cast<std::uint32_t>(job);

    // A job whose document was not taken would wait in the queue for one until the scheduler
    // gives up on it: it is cancelled, after its error text has been kept.
    const auto document_refused = [&] {
      RawJobOutcome outcome = failed(RawJobStep::start_job, job_id);
      cups.cancel_job(http.get(), name.c_str(), job, 0);
      return outcome;
    };
    // The job's one and last document, handed to the printer unconverted.
    if (cups.start_document(http.get(), name.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
      return document_refused();
    }
    if (cups.write_request_data(http.get(), reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
        HTTP_STATUS_CONTINUE) {
      // libcups does not say how much of a failed write went out, so none of it is counted.
      RawJobOutcome outcome = failed(RawJobStep::write_bytes, job_id);
      // Ends the document with whatever reached the spooler; its answer adds nothing to the error.
      cups.finish_document(http.get(), name.c_str());
      return outcome;
    }
    // The spooler's verdict on the document comes with its answer, after the last byte: a
    // refusal there is the document refused.
    if (is_failure(cups.finish_document(http.get(), name.c_str()))) return document_refused();
    return RawJobOutcome{job_id, bytes.size(), std::nullopt};
  }
};

}  // namespace

std::unique_ptr<Spooler> make_system_spooler() { return std::make_unique<CupsSpooler>(); }

}  // namespace balcora::platform
