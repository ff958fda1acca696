#include "platform/standard_error.h"

#include "platform/win32_handle.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <system_error>

namespace balcora::platform {

void keep_standard_error_in(const std::filesystem::path& log_file) noexcept {
  // A file or a pipe is a redirection someone made on purpose (a test, a script): kept. No
  // handle, a console a window program does not show, or the NUL device: into the log.
  const HANDLE current = GetStdHandle(STD_ERROR_HANDLE);
  if (current != nullptr && current != INVALID_HANDLE_VALUE) {
    const DWORD type = GetFileType(current);
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) return;
  }
  if (!log_file.has_parent_path()) return;  // no known folder: nowhere sensible to keep it
  std::error_code ignored;
  std::filesystem::create_directories(log_file.parent_path(), ignored);
  // Shared for reading, writing and renaming, so logs_read and the log's rotation are unhindered.
  win32::KernelHandle file(CreateFileW(log_file.c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_APPEND | _O_BINARY);
  if (descriptor < 0) return;
  file.release();  // the descriptor owns it now
  // Descriptor 2 is standard error's, even where the runtime left it unopened.
  if (_dup2(descriptor, 2) != 0) {
    _close(descriptor);
    return;
  }
  _close(descriptor);
  SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
  // A window program started without handles has its standard error stream bound to no
  // descriptor (-2), which neither freopen nor dup2 change: the stream is bound to 2 itself.
#ifndef _UCRT
  if (_fileno(stderr) < 0) stderr->_file = 2;
#endif
  // Unbuffered: a fatal message reaches the file before the process ends.
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace balcora::platform
