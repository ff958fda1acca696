#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace balcora::platform {
namespace {

// Closes a file descriptor once; close() itself is checked where it can report a lost write.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and answers errno on failure (0 on success).
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::error_code last_error() { return {errno, std::system_category()}; }
std::string last_error_text() { return last_error().message(); }

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

FileBytes read_whole_file(const std::filesystem::path& path) {
  FileBytes result;
  // Without O_NONBLOCK, opening a FIFO waits for a writer; the type is checked before any read,
  // so a FIFO or a device (endless /dev/zero) is never read either.
  FileDescriptor file(open_retrying(path.c_str(), O_RDONLY | O_NONBLOCK));
  if (!file.valid()) {
    result.error = last_error();
    return result;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    result.error = last_error();
    return result;
  }
  if (S_ISDIR(status.st_mode)) {
    result.error = std::error_code(EISDIR, std::system_category());
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    result.error = std::error_code(EINVAL, std::system_category());
    return result;
  }
  if (status.st_size > 0) {
    result.bytes.reserve(static_cast<std::size_t>(status.st_size));  // the size now; a writer may add more
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = last_error();
      result.bytes.clear();
      return result;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return result;
}

std::string replace_file_durably(const std::filesystem::path& temporary, const std::filesystem::path& target,
                                 std::string_view bytes) {
  {
    FileDescriptor file(open_retrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666));
    if (!file.valid()) return last_error_text();
    while (!bytes.empty()) {
      const ssize_t n = ::write(file.get(), bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return last_error_text();
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Without this a power cut after the rename can leave a named but empty file.
    if (::fsync(file.get()) != 0) return last_error_text();
    if (const int error = file.close(); error != 0) return std::error_code(error, std::system_category()).message();
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) return last_error_text();

  // The new content is in place once the rename has returned; flushing the folder only decides
  // whether a power cut right now keeps the old or the new file, both whole, so it cannot fail
  // the call.
  const std::filesystem::path folder_path = target.has_parent_path() ? target.parent_path() : ".";
  FileDescriptor folder(open_retrying(folder_path.c_str(), O_RDONLY | O_DIRECTORY));
  if (folder.valid()) ::fsync(folder.get());
  return {};
}

std::optional<std::int64_t> last_write_time(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;  // follows links
  if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// Names are bytes here; whether they are UTF-8 is the caller's to judge.
std::optional<std::string> file_name_text(const std::filesystem::path& path) { return path.filename().native(); }

}  // namespace balcora::platform
