/*
 * Replaces the installed executable with the one from an update package. install_package settles
 * the location, has the executable extracted and hands its bytes to replace_executable, which
 * writes a temporary file, sets its mode, flushes, closes and renames it. A failure at one of
 * these steps ends the sequence with an error text, and until the rename the target keeps its old
 * contents. TemporaryFile owns both the descriptor and the name, so an early return cleans up by
 * itself.
 */
#include "framework/plugins/updater_install.h"

#include "framework/plugins/updater_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace balcora::framework::updater {
namespace {

// Reads errno, so it must run straight after the call that failed. In replace_executable the text
// is built before the TemporaryFile's destructor runs, whose close and unlink could change errno.
std::string system_error(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// The temporary file beside the target: closed, and removed unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) {
    // rename works only within one file system, hence a name in the target's own folder:
    // /opt/app/tool gives /opt/app/.tool.update-XXXXXX, whose X's mkostemp fills in.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".update-XXXXXX")).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0) path_ = pattern;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  bool close() {
    const int fd = fd_;
    // Forgotten before the close, because Linux releases the descriptor even when close reports an
    // error; the destructor must not close that number again.
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void renamed() { path_.clear(); }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The target's permissions with execute added wherever it may be read; a new file gets 0755.
mode_t executable_mode(const std::filesystem::path& target) {
  struct stat info;
  if (::stat(target.c_str(), &info) != 0) return 0755;
  const mode_t mode = info.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID};
  // Shifting the read bits right by two turns them into execute bits: 0640 gives 0640 | 0100 |
  // 0110 = 0750.
  return mode | S_IXUSR | ((mode & 0444) >> 2);
}

}  // namespace

Result<std::filesystem::path> running_executable() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return Result<std::filesystem::path>::failure("cannot find the installed program: " + error.message());
  // A program whose file was replaced or removed since it started reads as "<path> (deleted)".
  const std::string text = path.string();
  constexpr std::string_view deleted = " (deleted)";
  if (text.size() > deleted.size() && text.compare(text.size() - deleted.size(), deleted.size(), deleted) == 0) {
    // After replace_executable has run once, this process reads its own link with the suffix;
    // cutting it lets a second update in the same run find the right path.
    path = text.substr(0, text.size() - deleted.size());
  }
  return Result<std::filesystem::path>::success(std::move(path));
}

std::optional<std::string> replace_executable(const std::filesystem::path& target, std::string_view contents) {
  if (target.filename().empty()) return "the install location is not a file: " + target.string();
  const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();

  TemporaryFile temporary(target);
  if (temporary.fd() < 0) return system_error("cannot write beside", target);
  if (!write_all(temporary.fd(), contents)) return system_error("cannot write", temporary.path());
  if (::fchmod(temporary.fd(), executable_mode(target)) != 0)
    return system_error("cannot make executable", temporary.path());
  // Flushed before the rename, or a crash could leave the target's name on a file whose contents
  // never reached the disk.
  if (::fsync(temporary.fd()) != 0) return system_error("cannot flush", temporary.path());
  if (!temporary.close()) return system_error("cannot write", temporary.path());
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) return system_error("cannot replace", target);
  temporary.renamed();

  // The rename itself reaches the disk only with the folder.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new program is already in place here, so a folder that cannot be opened or flushed does
  // not turn the result into an error.
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  return std::nullopt;
}

std::optional<std::string> install_package(const InstallTarget& target, std::string_view package,
                                           const std::atomic<bool>&) {
  std::filesystem::path location;
  if (target.install_path) {
    location = *target.install_path;
  } else {
    auto running = running_executable();
    if (!running.ok()) return running.error;
    location = *running.value;
  }
  // Extraction comes before anything is written, so a package without a usable executable leaves
  // the installed program untouched.
  const auto executable = extract_executable(package, target.executable_name);
  if (!executable.ok()) return "the update was not installed: " + executable.error;
  if (auto error = replace_executable(location, *executable.value)) return "the update was not installed: " + *error;
  return std::nullopt;
}

}  // namespace balcora::framework::updater
