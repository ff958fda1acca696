// The current log file on Windows: a C runtime descriptor in append mode, opened so that readers
// (logs_read) may read it while it is written.

#include "framework/plugins/log_file.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace balcora::log {

namespace {

std::error_code last_system_error() { return {errno, std::generic_category()}; }

}  // namespace

AppendFile::Opened AppendFile::open(const std::filesystem::path& path) {
  int fd = -1;
  if (_wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                _S_IREAD | _S_IWRITE) != 0) {
    return {AppendFile(), last_system_error()};
  }
  AppendFile file(fd, 0);  // owns fd from here on, whatever follows
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0) return {AppendFile(), last_system_error()};
  file.size_ = static_cast<std::uintmax_t>(info.st_size);
  return {std::move(file), {}};
}

AppendFile::Written AppendFile::write_some(int fd, std::string_view text) {
  const unsigned chunk = text.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(text.size());
  const int written = _write(fd, text.data(), chunk);
  if (written < 0) return {0, last_system_error()};
  return {static_cast<std::size_t>(written), {}};
}

void AppendFile::close_descriptor(int fd) { _close(fd); }

}  // namespace balcora::log
