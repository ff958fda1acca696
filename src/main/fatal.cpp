#include "main/fatal.h"

#include "platform/thread.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace balcora {
namespace {

// The source file's own name: the folder it was compiled in is the build machine's business.
std::string_view file_name_of(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void fatal(std::string_view message, std::source_location where) {
  const std::string text = "thread '" + platform::current_thread_name() + "' failed at " +
                           std::string(file_name_of(where.file_name())) + ":" +
                           std::to_string(where.line()) + ":\n" + std::string(message) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace balcora
