#pragma once
// The commands the window `main` may call.

#include "framework/capabilities.h"

#include <span>

namespace balcora {

std::span<const framework::Grant> window_capability();

}  // namespace balcora
