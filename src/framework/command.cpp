#include "framework/command.h"

namespace balcora::framework {

std::string not_found_text(std::string_view command) { return "Command " + std::string(command) + " not found"; }

std::string not_allowed_text(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by the capability of this window";
}

}  // namespace balcora::framework
