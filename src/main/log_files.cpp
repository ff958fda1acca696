// logs_read: the newest part of the shell's log, from the XDG data folder's "logs".

#include "main/log_reading.h"
#include "main/native_commands.h"
#include "platform/folders.h"

namespace balcora::commands {

CommandResult logs_read(const CommandServices& services) {
  return read_logs(resolve_app_folder(platform::log_folder(services.identifier)));
}

}  // namespace balcora::commands
