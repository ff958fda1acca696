#pragma once
// Putting a verified update in place: on Linux the package's executable replaces the installed
// one, whole or not at all; on Windows the package is the installer, run in its passive mode.

#include "framework/plugins/updater_result.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace balcora::framework::updater {

struct InstallTarget {
  std::string executable_name;  // the package name ("vendalume-desktop")
  std::string identifier;       // names the application's folders
  // Where the program is installed instead of where it runs; only the test set-up gives one.
  std::optional<std::filesystem::path> install_path;
};

// Installs a package whose signature was verified. Answers the error text, or nothing when the
// new version is in place for the next start. `stopping` is set when the program ends meanwhile.
std::optional<std::string> install_package(const InstallTarget& target, std::string_view package,
                                           const std::atomic<bool>& stopping);

// Linux only, below.

// The running program's own file (/proc/self/exe), the default install location.
Result<std::filesystem::path> running_executable();

// Writes `contents` to a temporary file beside `target`, makes it executable, flushes it to
// disk and renames it over `target`, so the target is at every moment either the old program
// or the new one. The running process keeps its old file open; the next start runs the new one.
// Answers the error text, or nothing on success; on failure the temporary file is gone.
std::optional<std::string> replace_executable(const std::filesystem::path& target, std::string_view contents);

}  // namespace balcora::framework::updater
