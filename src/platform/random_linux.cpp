#include "platform/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace balcora::platform {

std::optional<std::string> fill_random(std::span<std::uint8_t> bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // Blocks only until the kernel's pool is first initialised, early in boot.
    const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::string("getrandom: ") + std::strerror(errno);
    }
    filled += static_cast<std::size_t>(got);
  }
  return std::nullopt;
}

}  // namespace balcora::platform
