#include "main/native_commands.h"
#include "main/not_available.h"
namespace balcora::commands {
CommandResult printers_list(const CommandServices&) { return not_available("printers_list"); }
CommandResult printer_print_raw(const CommandServices&, const std::string&, const std::vector<std::uint8_t>&, const std::optional<std::string>&) { return not_available("printer_print_raw"); }
}
