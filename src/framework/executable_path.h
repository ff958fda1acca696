#pragma once
// The absolute path of the running executable, for starting it again (restart, start at login).

#include <filesystem>
#include <optional>

namespace balcora::framework {

// Read from /proc/self/exe. Call it early: once the file has been replaced (an update), the link
// names the old, deleted file.
std::optional<std::filesystem::path> executable_path();

}  // namespace balcora::framework
