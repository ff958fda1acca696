/*
 * Owns one append-mode descriptor and keeps a running byte count beside it. Opening takes the
 * starting count from fstat, each write adds what the system accepted, and closing resets the pair
 * to -1 and 0. Moving hands both values over, so a descriptor has one owner to close it.
 */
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

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    // Overwriting fd_ without this would leak the descriptor held so far.
    close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

AppendFile::~AppendFile() { close(); }

AppendFile::Opened AppendFile::open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return {AppendFile(), last_system_error()};
  AppendFile file(fd, 0);  // owns fd from here on, whatever follows
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {AppendFile(), last_system_error()};
  file.size_ = static_cast<std::uintmax_t>(info.st_size);
  return {std::move(file), {}};
}

std::error_code AppendFile::write(std::string_view text) {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  // A write may be partial: 60 of 100 bytes adds 60 to size_ and leaves 40 for the next pass.
  while (!text.empty()) {
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return last_system_error();
    }
    // Without this, a write making no progress would loop forever.
    if (written == 0) return std::make_error_code(std::errc::io_error);
    size_ += static_cast<std::uintmax_t>(written);
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

void AppendFile::close() {
  // fd_ is already -1 afterwards, so the destructor may follow an explicit close.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  size_ = 0;
}

}  // namespace balcora::log
