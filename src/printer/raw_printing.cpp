#include "printer/raw_printing.h"

#include <cstddef>
#include <utility>

namespace balcora::printer {
namespace {

using framework::CommandResult;
using framework::Json;

// A NUL in a name is shown as \0, so that the user's text and the log line stay plain text.
std::string in_quotes(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\0') {
      quoted += "\\0";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string incomplete_text(std::size_t written, std::size_t total, std::string_view reason) {
  return "Impressão incompleta (" + std::to_string(written) + " de " + std::to_string(total) +
         " bytes): " + std::string(reason);
}

// The user's text for a job that did not go through, or nothing when it did.
std::optional<std::string> job_error(const platform::RawJobOutcome& outcome, const std::string& printer,
                                     std::size_t total) {
  if (outcome.failure) {
    const auto& failure = *outcome.failure;
    switch (failure.step) {
      case platform::RawJobStep::find_printer:
        return "Impressora " + in_quotes(printer) + " não encontrada: " + failure.text;
      case platform::RawJobStep::start_job:
        return "A impressora recusou o trabalho: " + failure.text;
      case platform::RawJobStep::write_bytes:
        return incomplete_text(outcome.bytes_written, total, failure.text);
    }
  }
  // The spooler said nothing went wrong, yet did not take every byte: no reason to give.
  if (outcome.bytes_written != total) return incomplete_text(outcome.bytes_written, total, "");
  return std::nullopt;
}

void log_line(const commands::CommandServices& services, log::Level level, const std::string& message) {
  if (services.log) services.log(level, log_target, message);
}

}  // namespace

CommandResult list_printers(platform::Spooler& spooler) {
  auto listed = spooler.destinations();
  if (const auto* error = std::get_if<platform::SpoolerError>(&listed)) return framework::fail(error->text);

  Json printers = Json::array();
  for (auto& destination : std::get<std::vector<platform::PrintDestination>>(listed)) {
    // Json keeps insertion order: the interface reads name, isDefault, port in this order.
    Json printer = Json::object();
    printer["name"] = std::move(destination.name);
    printer["isDefault"] = destination.is_default;
    printer["port"] = std::move(destination.device_uri);
    printers.push_back(std::move(printer));
  }
  return framework::ok(std::move(printers));
}

CommandResult print_raw(platform::Spooler& spooler, const commands::CommandServices& services,
                        const std::string& printer, const std::vector<std::uint8_t>& bytes,
                        const std::optional<std::string>& job_name) {
  if (bytes.empty()) return framework::fail("Nada para imprimir");

  const std::string title = job_name ? *job_name : std::string(default_job_name);
  // The spooler takes names up to their first NUL: such a name would reach another printer.
  const auto outcome =
      printer.find('\0') == std::string::npos
          ? spooler.print_raw(printer, title, bytes)
          : platform::RawJobOutcome{0, 0, platform::RawJobFailure{platform::RawJobStep::find_printer,
                                                                  "o nome contém um caractere nulo"}};

  if (auto error = job_error(outcome, printer, bytes.size())) {
    log_line(services, log::Level::warn, "print to " + in_quotes(printer) + " failed: " + *error);
    return framework::fail(std::move(*error));
  }
  log_line(services, log::Level::info,
           "print job " + std::to_string(outcome.job_id) + ": " + std::to_string(bytes.size()) + " bytes to " +
               in_quotes(printer));
  return framework::ok(Json(outcome.job_id));
}

}  // namespace balcora::printer
