// settings_get and settings_set: the device's settings.json in the XDG configuration folder.

#include "main/native_commands.h"
#include "main/settings_store.h"
#include "platform/folders.h"

namespace balcora::commands {
namespace {

AppFolder configuration_folder(const CommandServices& services) {
  return resolve_app_folder(platform::config_folder(services.identifier));
}

}  // namespace

CommandResult settings_get(const CommandServices& services, const std::string& key) {
  return get_setting(configuration_folder(services), key);
}

CommandResult settings_set(const CommandServices& services, const std::string& key, const std::string& value) {
  return set_setting(configuration_folder(services), key, value);
}

}  // namespace balcora::commands
