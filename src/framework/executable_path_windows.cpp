#include "framework/executable_path.h"

#include <windows.h>

#include <string>

namespace balcora::framework {

std::optional<std::filesystem::path> executable_path() {
  // The module's file name, in a buffer that grows until the whole path fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    if (buffer.size() >= 32'768) return std::nullopt;  // longer than any path Windows allows
    buffer.resize(buffer.size() * 2);
  }
  std::filesystem::path path(buffer);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace balcora::framework
