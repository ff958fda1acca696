// The application's folders on Windows: the user's known folders joined with the identifier.
// A known folder that cannot be resolved gives the empty path, which callers treat as unknown.

#include "platform/folders.h"
#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

namespace balcora::platform {
namespace {

std::filesystem::path known_folder(const KNOWNFOLDERID& id) {
  // The buffer is the caller's to free even when the call fails.
  win32::CoTaskMemory<wchar_t> path;
  const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, path.put());
  if (FAILED(result) || !path) return {};
  return std::filesystem::path(path.get());
}

std::filesystem::path joined(std::filesystem::path base, std::string_view identifier) {
  if (base.empty()) return {};
  return base / win32::wide(identifier);
}

}  // namespace

std::filesystem::path config_folder(std::string_view identifier) {
  return joined(known_folder(FOLDERID_RoamingAppData), identifier);
}

std::filesystem::path data_folder(std::string_view identifier) {
  return joined(known_folder(FOLDERID_LocalAppData), identifier);
}

std::filesystem::path cache_folder(std::string_view identifier) {
  const auto data = data_folder(identifier);
  return data.empty() ? data : data / L"cache";
}

std::filesystem::path runtime_folder() {
  std::error_code error;
  auto temporary = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path() : temporary;
}

std::filesystem::path log_folder(std::string_view identifier) {
  const auto data = data_folder(identifier);
  return data.empty() ? data : data / L"logs";
}

}  // namespace balcora::platform
