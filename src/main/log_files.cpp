#include "main/native_commands.h"
#include "main/not_available.h"
namespace balcora::commands {
CommandResult logs_read(const CommandServices&) { return not_available("logs_read"); }
}
