// What a file written wholly or not at all is on every system; creating, writing and putting the
// temporary file in place are each system's (atomic_file_linux.cpp, atomic_file_windows.cpp).

#include "framework/plugins/atomic_file.h"

#include <utility>

namespace balcora::framework::plugins {

AtomicFile::AtomicFile(std::filesystem::path target, std::filesystem::path temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)),
      spoiled_(other.spoiled_) {
  other.temporary_.clear();
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this != &other) {
    discard();
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    other.temporary_.clear();
    fd_ = std::exchange(other.fd_, -1);
    spoiled_ = other.spoiled_;
  }
  return *this;
}

AtomicFile::~AtomicFile() { discard(); }

WriteError write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  auto created = AtomicFile::create(target);
  if (auto* error = std::get_if<std::string>(&created)) return *error;
  auto& file = std::get<AtomicFile>(created);
  if (auto error = file.write(bytes)) return error;
  return file.commit();
}

}  // namespace balcora::framework::plugins
