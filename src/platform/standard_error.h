#pragma once
// Where the program's standard error goes when nobody started it from a terminal.

#include <filesystem>

namespace balcora::platform {

// A window program started from its icon, the Run key or a restart has no standard error on
// Windows: from here on it is appended to `log_file` (created with its folder when missing),
// so a fatal message is kept. A standard error redirected to a file or a pipe is kept as it is.
// On Linux the desktop session keeps a started program's standard error already.
void keep_standard_error_in(const std::filesystem::path& log_file) noexcept;

}  // namespace balcora::platform
