// Writing a chosen file wholly or not at all on Windows: a new temporary file beside the target
// (created exclusively through the C runtime, so the file keeps its descriptor like elsewhere),
// flushed to disk, then put in place over the target in one rename.

#include "framework/plugins/atomic_file.h"

#include "platform/win32_file.h"
#include "platform/win32_text.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

namespace balcora::framework::plugins {
namespace {

// The path as UTF-8 text for the user: the wide name converted, never the ANSI code page.
std::string text_of(const std::filesystem::path& path) { return platform::win32::narrow_lossy(path.c_str()); }

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + text_of(path) + ": " + std::generic_category().message(error);
}

// ".<name>.<random>.part": in the same folder, so the rename stays on one volume.
std::filesystem::path temporary_name(const std::filesystem::path& target, std::mt19937_64& random) {
  static constexpr wchar_t digits[] = L"0123456789abcdef";
  std::wstring suffix;
  auto value = random();
  for (int i = 0; i < 12; ++i, value >>= 4) suffix.push_back(digits[value & 0xF]);
  return target.parent_path() / (L"." + target.filename().wstring() + L"." + suffix + L".part");
}

}  // namespace

std::variant<AtomicFile, std::string> AtomicFile::create(const std::filesystem::path& target) {
  if (!target.is_absolute() || !target.has_filename()) return "not an absolute file path: " + text_of(target);
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    auto temporary = temporary_name(target, random);
    const int fd = ::_wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd >= 0) return AtomicFile(target, std::move(temporary), fd);
    if (errno != EEXIST) return failure("cannot create a file beside", target, errno);
  }
  return "cannot create a file beside " + text_of(target) + ": every temporary name is taken";
}

void AtomicFile::discard() {
  if (fd_ >= 0) ::_close(std::exchange(fd_, -1));
  if (!temporary_.empty()) ::_wunlink(temporary_.c_str());
  temporary_.clear();
}

WriteError AtomicFile::write(std::span<const std::uint8_t> bytes) {
  if (spoiled_ || fd_ < 0) return "cannot write " + text_of(target_) + ": an earlier write failed";
  while (!bytes.empty()) {
    // The runtime writes at most INT_MAX bytes a call.
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
    const int written = ::_write(fd_, bytes.data(), chunk);
    if (written < 0) {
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
    return "cannot write " + text_of(target_) + ": an earlier write failed";
  }
  if (::_commit(fd_) != 0) {
    const int error = errno;
    discard();
    return failure("cannot flush", target_, error);
  }
  if (::_close(std::exchange(fd_, -1)) != 0) {
    const int error = errno;
    discard();
    return failure("cannot close", target_, error);
  }
  if (const DWORD code = platform::win32::move_into_place(temporary_, target_); code != 0) {
    discard();
    return "cannot put in place " + text_of(target_) + ": " + platform::win32::system_message(code);
  }
  temporary_.clear();
  return std::nullopt;
}

}  // namespace balcora::framework::plugins
