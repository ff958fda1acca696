#include "main/native_commands.h"
#include "main/not_available.h"
namespace balcora::commands {
CommandResult secure_get(const CommandServices&, const std::string&) { return not_available("secure_get"); }
CommandResult secure_set(const CommandServices&, const std::string&, const std::string&) { return not_available("secure_set"); }
CommandResult secure_delete(const CommandServices&, const std::string&) { return not_available("secure_delete"); }
}
