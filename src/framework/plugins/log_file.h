#pragma once
// The current log file: an O_APPEND descriptor that knows its own size, so the
// writer can decide on rotation without a stat per line.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace balcora::log {

class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;
  ~AppendFile();

  struct Opened;
  // Creates the file when missing; the size is taken once, here.
  static Opened open(const std::filesystem::path& path);

  bool is_open() const { return fd_ >= 0; }
  std::uintmax_t size() const { return size_; }

  // The whole text in one write when the system allows (a regular file almost
  // always does), so a concurrent reader sees whole lines.
  std::error_code write(std::string_view text);
  void close();

 private:
  AppendFile(int fd, std::uintmax_t size) : fd_(fd), size_(size) {}

  // The system's half (log_file_linux.cpp, log_file_windows.cpp); the rest is shared (append_file.cpp).
  struct Written {
    std::size_t count = 0;
    std::error_code error;
  };
  // One write of at most the whole text; a count of 0 without an error is a failed write.
  static Written write_some(int fd, std::string_view text);
  static void close_descriptor(int fd);

  int fd_ = -1;
  std::uintmax_t size_ = 0;
};

struct AppendFile::Opened {
  AppendFile file;
  std::error_code error;
};

}  // namespace balcora::log
