#pragma once
// The files the pages may write: exactly the paths the save dialog answered in this run. The
// dialog adds them, the file-system commands ask. Paths are compared in their canonical
// absolute form, so "/a/../b" or a link to a folder cannot reach another file.

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

namespace balcora::framework::plugins {

class WritablePaths {
 public:
  // Remembers a path the user chose; a relative path is ignored.
  void allow(const std::filesystem::path& path);
  // Whether `path` names a file the user chose in this run.
  bool allows(const std::filesystem::path& path) const;

  // The form paths are compared in: absolute, with the links of its existing part resolved and
  // "." and ".." removed. Nothing for a relative or empty path.
  static std::optional<std::filesystem::path> canonical_form(const std::filesystem::path& path);

 private:
  mutable std::mutex mutex_;  // the dialog adds on the main thread; writers may ask elsewhere
  std::set<std::filesystem::path> paths_;
};

}  // namespace balcora::framework::plugins
