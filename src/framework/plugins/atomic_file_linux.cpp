// Creating, writing and putting in place the temporary file with the POSIX calls.

#include "framework/plugins/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

namespace balcora::framework::plugins {
namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::system_category().message(error);
}

// ".<name>.<random>.part": hidden, in the same folder (so the rename never crosses a file
// system), and unlikely to collide; O_EXCL makes a collision an error we retry.
std::filesystem::path temporary_name(const std::filesystem::path& target, std::mt19937_64& random) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string suffix;
  auto value = random();
  for (int i = 0; i < 12; ++i, value >>= 4) suffix.push_back(digits[value & 0xF]);
  return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".part");
}

}  // namespace

std::variant<AtomicFile, std::string> AtomicFile::create(const std::filesystem::path& target) {
  if (!target.is_absolute() || !target.has_filename()) return "not an absolute file path: " + target.string();
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    auto temporary = temporary_name(target, random);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) return AtomicFile(target, std::move(temporary), fd);
    if (errno != EEXIST) return failure("cannot create a file beside", target, errno);
  }
  return "cannot create a file beside " + target.string() + ": every temporary name is taken";
}
void AtomicFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

WriteError AtomicFile::write(std::span<const std::uint8_t> bytes) {
  if (spoiled_ || fd_ < 0) return "cannot write " + target_.string() + ": an earlier write failed";
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      spoiled_ = true;
      return failure("cannot write", target_, errno);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

WriteError AtomicFile::commit() {
  if (spoiled_ || fd_ < 0) {
    discard();
    return "cannot write " + target_.string() + ": an earlier write failed";
  }
  if (::fsync(fd_) != 0) {
    const int error = errno;
    discard();
    return failure("cannot flush", target_, error);
  }
  if (::close(std::exchange(fd_, -1)) != 0) {
    const int error = errno;
    discard();
    return failure("cannot close", target_, error);
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    return failure("cannot put in place", target_, error);
  }
  temporary_.clear();
  // The rename is kept across a power cut only once the folder itself is flushed. The file is
  // in place already, so a folder that cannot be flushed is not reported as a failed write.
  const int folder = ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return std::nullopt;
}

}  // namespace balcora::framework::plugins
