#pragma once
// Where the application keeps its files on this machine.
// On Linux these are the XDG base folders joined with the application identifier.

#include <filesystem>
#include <string_view>

namespace balcora::platform {

// Settings and window placement (the roaming folder of other systems).
std::filesystem::path config_folder(std::string_view identifier);
// Web data and the "logs" folder (the local application-data folder of other systems).
std::filesystem::path data_folder(std::string_view identifier);
// Caches that may be thrown away.
std::filesystem::path cache_folder(std::string_view identifier);
// Per-session sockets and locks.
std::filesystem::path runtime_folder();
// The log folder: the data folder joined with "logs".
std::filesystem::path log_folder(std::string_view identifier);

}  // namespace balcora::platform
