#pragma once
// Writing a file so that it is either wholly there or not touched: the bytes go to a new
// temporary file beside the target (created exclusively, mode 0644 before the umask), which is
// flushed to disk and then renamed over the target. A write that fails, or a file that is never
// committed, leaves nothing behind and an existing target unchanged.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace balcora::framework::plugins {

// An error text, or nothing on success.
using WriteError = std::optional<std::string>;

class AtomicFile {
 public:
  // Creates the temporary file in the target's folder; the error text when it cannot.
  static std::variant<AtomicFile, std::string> create(const std::filesystem::path& target);

  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&& other) noexcept;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless it was committed.
  ~AtomicFile();

  // Appends the bytes. After a failure the file is spoiled: later writes and commit fail too.
  WriteError write(std::span<const std::uint8_t> bytes);

  // Flushes the file, renames it over the target and flushes the folder. On failure the
  // temporary file is removed and the target is as it was.
  WriteError commit();

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporary() const { return temporary_; }

 private:
  AtomicFile(std::filesystem::path target, std::filesystem::path temporary, int fd);
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool spoiled_ = false;
};

// The whole content at once: create, write, commit.
WriteError write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace balcora::framework::plugins
