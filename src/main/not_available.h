#pragma once
// The answer of a command whose platform service is not wired in yet: an honest refusal.

#include "framework/command.h"

#include <string>
#include <string_view>

namespace balcora::commands {

inline framework::CommandResult not_available(std::string_view command) {
  return framework::fail("O comando " + std::string(command) + " ainda não está disponível nesta versão.");
}

}  // namespace balcora::commands
