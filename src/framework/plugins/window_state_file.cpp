// Reading and replacing the window-state file, the same on every system: read whole through the
// platform's file seam, written through the atomic file (a temporary beside it, flushed, renamed
// over it), so a crash leaves the old file or the new one.

#include "framework/plugins/window_state.h"

#include "framework/plugins/atomic_file.h"
#include "platform/file_io.h"

#include <cstdint>
#include <optional>
#include <span>
#include <system_error>

namespace balcora::window_state {

WindowStates load_states(const std::filesystem::path& file) {
  const auto read = platform::read_whole_file(file);
  if (read.error) return {};
  return parse_states(read.bytes);
}

SaveResult save_states(const std::filesystem::path& file, const WindowStates& states) {
  const auto folder = file.parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return {"cannot write " + file.string() + ": cannot create its folder: " + error.message()};
  const std::string text = serialize_states(states);
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto failed = framework::plugins::write_file_atomically(file, bytes)) {
    return {"cannot write " + file.string() + ": " + *failed};
  }
  return {};
}

SaveResult save_window_state(const std::filesystem::path& file, const std::string& label, const WindowState& tracked,
                             unsigned flags) {
  auto states = load_states(file);
  std::optional<WindowState> on_file;
  if (const auto it = states.find(label); it != states.end()) on_file = it->second;
  states[label] = merge_for_save(on_file, tracked, flags);
  return save_states(file, states);
}

}  // namespace balcora::window_state
