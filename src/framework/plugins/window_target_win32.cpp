/*
 * Resolves the window label in a command call to a native handle, handing a label error back
 * unchanged.
 */
#include "framework/plugins/window_target_win32.h"
#include "framework/plugins/window_queries.h"

namespace balcora::framework::plugins {

std::variant<HWND, CommandError> queried_window(AppHandle& app, const CommandCall& call) {
  auto label = queried_label(app.context(), call);
  if (auto* error = std::get_if<CommandError>(&label)) return std::move(*error);
  const auto& name = std::get<std::string>(label);
  auto* window = app.window(name);
  // A window without a native handle counts as not found, so success never carries null.
  if (!window || !window->native_window()) return CommandError{"window not found: " + name};
  return static_cast<HWND>(window->native_window());
}

}  // namespace balcora::framework::plugins
