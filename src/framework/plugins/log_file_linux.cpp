// The current log file on Linux: an O_APPEND descriptor.

#include "framework/plugins/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace balcora::log {

namespace {

std::error_code last_system_error() { return {errno, std::system_category()}; }

}  // namespace

AppendFile::Opened AppendFile::open(const std::filesystem::path& path) {
  // O_APPEND puts each write at the file's current end; O_CLOEXEC keeps the descriptor out of
  // programs started by exec.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return {AppendFile(), last_system_error()};
  AppendFile file(fd, 0);  // owns fd from here on, whatever follows
  struct stat info {};
  // The error is read while the result is built, before file's destructor closes fd and may change
  // errno.
  if (::fstat(fd, &info) != 0) return {AppendFile(), last_system_error()};
  file.size_ = static_cast<std::uintmax_t>(info.st_size);
  return {std::move(file), {}};
}

// The count may be shorter than the text, so the rest is left to the caller.
AppendFile::Written AppendFile::write_some(int fd, std::string_view text) {
  for (;;) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written >= 0) return {static_cast<std::size_t>(written), {}};
    // A signal that interrupts before any byte is written only causes another try.
    if (errno != EINTR) return {0, last_system_error()};
  }
}

void AppendFile::close_descriptor(int fd) { ::close(fd); }

}  // namespace balcora::log
