// Reading and replacing the window-state file on Windows, through the platform's file seam: the
// new content goes to a temporary file beside it, flushed, then renamed over it, written through.

#include "framework/plugins/window_state.h"

#include "platform/file_io.h"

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
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  if (const auto failed = platform::replace_file_durably(temporary, file, serialize_states(states)); !failed.empty()) {
    return {"cannot write " + file.string() + ": " + failed};
  }
  return {};
}

}  // namespace balcora::window_state
