#pragma once
// One of the application's folders as the platform resolved it, or why it could not be.
// Commands resolve the folder first and report a failure only at the step that needs it.

#include <filesystem>
#include <string>

namespace balcora::commands {

struct AppFolder {
  std::filesystem::path path;
  std::string error;  // the path error text when the folder is unknown
  bool ok() const { return error.empty(); }
};

// The path error text of a folder that cannot be resolved.
inline constexpr const char* unknown_path_text = "unknown path";

// An XDG base folder must be absolute; a relative one (a bad XDG_* variable) counts as unknown,
// as it would otherwise land wherever the process happens to run.
inline AppFolder resolve_app_folder(std::filesystem::path candidate) {
  if (candidate.empty() || !candidate.is_absolute()) return {{}, unknown_path_text};
  return {std::move(candidate), {}};
}

}  // namespace balcora::commands
