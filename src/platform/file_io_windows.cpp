// Whole-file reading and durable replacement on Windows.

#include "platform/file_io.h"
#include "platform/sharing_retry.h"
#include "platform/win32_file.h"
#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <algorithm>
#include <thread>

namespace balcora::platform {
namespace {

using win32::KernelHandle;

std::error_code last_error() { return {static_cast<int>(GetLastError()), std::system_category()}; }
std::string last_error_text() { return win32::system_message(GetLastError()); }

}  // namespace

FileBytes read_whole_file(const std::filesystem::path& path) {
  FileBytes result;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    result.error = std::make_error_code(std::errc::is_a_directory);
    return result;
  }
  // Shared with the writers of the file (the log appends while it is read).
  KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    result.error = last_error();
    return result;
  }
  // Only a file on disk is read: a pipe or a device would wait or never end.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    result.error = std::make_error_code(std::errc::invalid_argument);
    return result;
  }
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
    result.bytes.reserve(static_cast<std::size_t>(size.QuadPart));  // the size now; a writer may add more
  }
  char buffer[64 * 1024];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
      result.error = last_error();
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    result.bytes.append(buffer, n);
  }
  return result;
}

std::string replace_file_durably(const std::filesystem::path& temporary, const std::filesystem::path& target,
                                 std::string_view bytes) {
  {
    KernelHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.valid()) return last_error_text();
    while (!bytes.empty()) {
      DWORD n = 0;
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      if (!WriteFile(file.get(), bytes.data(), chunk, &n, nullptr)) return last_error_text();
      bytes.remove_prefix(n);
    }
    // Without this a power cut after the rename can leave a named but empty file.
    if (!FlushFileBuffers(file.get())) return last_error_text();
    if (!file.close()) return last_error_text();
  }
  const DWORD code = win32::move_into_place(temporary, target);
  return code == 0 ? std::string() : win32::system_message(code);
}

std::optional<std::int64_t> last_write_time(const std::filesystem::path& path) {
  // Opening the path (not reading its entry) follows links to the file itself.
  KernelHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && GetFileType(file.get()) != FILE_TYPE_DISK) {
    return std::nullopt;
  }
  // The file time: 100-nanosecond intervals since 1601-01-01.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                   info.ftLastWriteTime.dwLowDateTime);
}

std::optional<std::string> file_name_text(const std::filesystem::path& path) {
  return win32::narrow(path.filename().c_str());
}

namespace win32 {

DWORD move_into_place(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  return retry_while_held(
      [&] {
        return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? DWORD{0}
                   : GetLastError();
      },
      [](std::uint32_t code) { return code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED; },
      [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); });
}

}  // namespace win32

}  // namespace balcora::platform
