#include "main/native_commands.h"

namespace balcora::commands {

// The same answer for the whole life of the process: whether the configuration has the updater
// entry, which is also what decided that the updater plug-in is registered.
CommandResult updater_configured(const CommandServices& services) { return framework::ok(services.updater_configured); }

}  // namespace balcora::commands
