#pragma once
// What the native commands need from the running program, handed to them by the dispatcher.

#include "framework/plugins/log.h"

#include <functional>
#include <string>
#include <string_view>

namespace balcora::commands {

struct CommandServices {
  std::string identifier;   // the application identifier: names folders and the credential service
  bool updater_configured;  // the configuration carries the updater entry
  std::function<void(log::Level, std::string_view target, std::string_view message)> log;
};

}  // namespace balcora::commands
