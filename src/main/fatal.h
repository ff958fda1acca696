#pragma once
// Fatal errors: the message goes to standard error and the process ends at once, without
// clean-up and without an exit code of its own.

#include <source_location>
#include <string_view>

namespace balcora {

[[noreturn]] void fatal(std::string_view message, std::source_location where = std::source_location::current());

}  // namespace balcora
