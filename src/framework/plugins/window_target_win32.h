#pragma once
// Internal to the window and web-view plug-ins on Windows: the window a query names.

#include "framework/app.h"

#include <windows.h>

#include <variant>

namespace balcora::framework::plugins {

std::variant<HWND, CommandError> queried_window(AppHandle& app, const CommandCall& call);

}  // namespace balcora::framework::plugins
