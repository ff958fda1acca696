// The writer of the settings test: rewrites the device setting "printer" with the values
// "valor-1", "valor-2", ... (each padded so that the file's length changes), until it is killed
// or has written 100,000 of them.

#include "framework/app_config.h"
#include "main/commands.h"

#include <string>

int main() {
  const balcora::commands::CommandServices services{std::string(balcora::config::app_config_data.identifier), true,
                                                    nullptr};
  for (int i = 1; i <= 100'000; ++i) {
    const std::string value = "valor-" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '.');
    balcora::commands::dispatch_command(services, "settings_set", {{"key", "printer"}, {"value", value}});
  }
  return 0;
}
