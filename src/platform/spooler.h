#pragma once
// The system's print spooler: the printers the current user can print to, and one raw job sent to
// one of them. On Linux this is CUPS.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace balcora::platform {

// One printer as the spooler lists it. Texts that are not valid UTF-8 come as the empty text.
struct PrintDestination {
  std::string name;
  bool is_default = false;  // the user's default printer (the user's own choice first, then the system's)
  std::string device_uri;   // where the spooler sends its jobs, e.g. "usb://EPSON/TM-T20"
};

struct SpoolerError {
  std::string text;  // the spooler's own wording, passed on unchanged
};

// The printers in the spooler's order (none is not an error), or why they could not be listed.
using DestinationList = std::variant<std::vector<PrintDestination>, SpoolerError>;

// The step of a raw job that failed; each one has its own answer for the user.
enum class RawJobStep {
  find_printer,  // the spooler cannot be reached or has no printer of that name
  start_job,     // the spooler refused to create the job, to take its document, or the document itself
  write_bytes,   // the bytes did not all reach the spooler
};

struct RawJobFailure {
  RawJobStep step;
  std::string text;  // the spooler's error text
};

struct RawJobOutcome {
  std::uint32_t job_id = 0;        // the spooler's id for the job; above 0 once it made the job
  std::size_t bytes_written = 0;   // how many of the job's bytes the spooler took
  std::optional<RawJobFailure> failure;
};

class Spooler {
 public:
  virtual ~Spooler() = default;

  virtual DestinationList destinations() = 0;

  // One job of raw data (handed to the printer without any conversion), titled `job_name`, with
  // all of `bytes` handed over in one go and the rest again until the spooler has taken them all
  // or refuses. A job whose document (or first page) the spooler did not take is cancelled, so it
  // does not wait in the queue; once the document is under way the job is finished, never
  // cancelled, whatever happens after, so the spooler keeps what reached it.
  virtual RawJobOutcome print_raw(std::string_view printer, std::string_view job_name,
                                  std::span<const std::uint8_t> bytes) = 0;
};

// The spooler of this system, reached anew on every call.
std::unique_ptr<Spooler> make_system_spooler();

}  // namespace balcora::platform
