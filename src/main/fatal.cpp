#include "main/fatal.h"

#include "platform/thread.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace balcora {

void fatal(std::string_view message, std::source_location where) {
  const std::string text = "thread '" + platform::current_thread_name() + "' failed at " + where.file_name() + ":" +
                           std::to_string(where.line()) + ":\n" + std::string(message) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace balcora
