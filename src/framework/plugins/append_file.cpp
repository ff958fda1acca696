// The current log file's handle, the same on every system over its descriptor's calls
// (log_file_linux.cpp, log_file_windows.cpp).

#include "framework/plugins/log_file.h"

#include <utility>

namespace balcora::log {

// The source is left with descriptor -1 and size 0, so its destructor closes nothing and the
// descriptor has one owner.
AppendFile::AppendFile(AppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    // Releases the descriptor held so far, which the next line would otherwise overwrite and leak.
    close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

AppendFile::~AppendFile() { close(); }

std::error_code AppendFile::write(std::string_view text) {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  // One call may take only part of the text: if 4 of 10 bytes go out, the next round sends the
  // other 6.
  while (!text.empty()) {
    const auto [count, error] = write_some(fd_, text);
    if (error) return error;
    // Without this, a call that writes nothing and reports no error would loop forever.
    if (count == 0) return std::make_error_code(std::errc::io_error);
    size_ += count;
    text.remove_prefix(count);
  }
  return {};
}

void AppendFile::close() {
  if (fd_ >= 0) close_descriptor(std::exchange(fd_, -1));
  size_ = 0;
}

}  // namespace balcora::log
