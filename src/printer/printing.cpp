// The printer commands on this system's spooler.

#include "main/native_commands.h"
#include "platform/spooler.h"
#include "printer/raw_printing.h"

namespace balcora::commands {

// Each call reaches the spooler anew: printers come and go while the program runs.
CommandResult printers_list(const CommandServices&) {
  const auto spooler = platform::make_system_spooler();
  return printer::list_printers(*spooler);
}

CommandResult printer_print_raw(const CommandServices& services, const std::string& name,
                                const std::vector<std::uint8_t>& bytes, const std::optional<std::string>& job_name) {
  const auto spooler = platform::make_system_spooler();
  return printer::print_raw(*spooler, services, name, bytes, job_name);
}

}  // namespace balcora::commands
