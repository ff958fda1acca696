#pragma once
// The update package: a ZIP archive holding the new executable at its root under the program's
// package name ("vendalume-desktop"), published as <name>_<version>_<platform>.zip. A ZIP keeps
// the download compressed and leaves room for files beside the executable in later releases.

#include "framework/plugins/updater_result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace balcora::framework::updater {

// The key of this build's package in the manifest's platforms: "linux-x86_64" and the like.
std::string_view package_platform();

// The largest executable a package may hold; more is a broken or hostile archive.
inline constexpr std::size_t max_executable_bytes = std::size_t{512} << 20;

// The bytes of the entry `executable_name` of the archive. It must be a plain stored or
// deflated file (no encryption), and an ELF program.
Result<std::string> extract_executable(std::string_view archive, std::string_view executable_name);

}  // namespace balcora::framework::updater
