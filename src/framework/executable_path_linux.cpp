/*
 * Reads where the /proc/self/exe link points, giving nothing instead of throwing when that fails.
 */
#include "framework/executable_path.h"

#include <system_error>

namespace balcora::framework {

std::optional<std::filesystem::path> executable_path() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace balcora::framework
