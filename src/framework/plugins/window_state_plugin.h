#pragma once
// The window-state plug-in: saves each window's placement and restores it at the next start.

#include "framework/app.h"

#include <filesystem>

namespace balcora::framework::plugins {

inline constexpr unsigned window_state_all = 63;  // size, position, maximised, visible, decorations, full screen

Plugin window_state_plugin(std::filesystem::path state_file, unsigned flags);

}  // namespace balcora::framework::plugins
