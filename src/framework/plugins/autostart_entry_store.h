#pragma once
// The system's half of start at login (autostart.h): the entry that starts this executable,
// made, removed and looked for. Each system has its own (autostart_linux.cpp: an XDG autostart file;
// autostart_windows.cpp: a value of the current user's Run key); the plug-in is shared.

#include "framework/app.h"

#include <filesystem>
#include <optional>

namespace balcora::framework::plugins {

// `executable` is empty when its path could not be resolved at the start.
CommandResult add_autostart_entry(const AppHandle& app, const std::optional<std::filesystem::path>& executable);
// No entry is not an error: it is already off.
CommandResult remove_autostart_entry(const AppHandle& app);
bool has_autostart_entry(const AppHandle& app);

}  // namespace balcora::framework::plugins
