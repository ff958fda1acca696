/*
 * Fills the whole span with one system call, or answers the failing status as text.
 */
#include "platform/random.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstdio>
#include <limits>

namespace balcora::platform {

std::optional<std::string> fill_random(std::span<std::uint8_t> bytes) {
  // The call takes a ULONG length; the cast below would cut a larger size and leave bytes
  // unfilled.
  if (bytes.size() > std::numeric_limits<ULONG>::max()) return std::string("BCryptGenRandom: too many bytes asked");
  const NTSTATUS status =
      BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  if (status == 0) return std::nullopt;
  char text[48];
  std::snprintf(text, sizeof text, "BCryptGenRandom: status 0x%08lX", static_cast<unsigned long>(status));
  return std::string(text);
}

}  // namespace balcora::platform
