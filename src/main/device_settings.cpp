#include "main/native_commands.h"
#include "main/not_available.h"
namespace balcora::commands {
CommandResult settings_get(const CommandServices&, const std::string&) { return not_available("settings_get"); }
CommandResult settings_set(const CommandServices&, const std::string&, const std::string&) { return not_available("settings_set"); }
}
