#pragma once
// Window placement kept across starts: the record, its file, and the rules for updating,
// saving and restoring it. No GTK here; window_state_gtk.h applies it to real windows.
//
// The file is a JSON object keyed by window label; each value holds "width", "height", "x",
// "y", "prev_x", "prev_y" (physical pixels) and "maximized", "visible", "decorated",
// "fullscreen". Only the kinds of state named in the flags are saved and restored.

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace balcora::window_state {

// Which kinds of state are saved and restored.
namespace flag {
inline constexpr unsigned size = 1;
inline constexpr unsigned position = 2;
inline constexpr unsigned maximized = 4;
inline constexpr unsigned visible = 8;
inline constexpr unsigned decorations = 16;
inline constexpr unsigned fullscreen = 32;
inline constexpr unsigned all = 63;
}  // namespace flag

inline constexpr std::string_view kFileName = ".window-state.json";

// The state file in the application's configuration folder.
inline std::filesystem::path state_file(const std::filesystem::path& config_folder) {
  return config_folder / kFileName;
}

struct WindowState {
  int width = 0;   // 0: never measured, not restored
  int height = 0;
  int x = 0;
  int y = 0;
  int prev_x = 0;  // the position before the latest move while the window was normal
  int prev_y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;

  bool operator==(const WindowState&) const = default;
};

using WindowStates = std::map<std::string, WindowState, std::less<>>;

// ---- the file ---------------------------------------------------------------------------------

// Text that is not a JSON object gives no states; an entry whose fields are missing or of the
// wrong type (integers and booleans only) is dropped, the others are kept.
WindowStates parse_states(std::string_view text);
std::string serialize_states(const WindowStates& states);

// A missing, unreadable or corrupt file gives no states.
WindowStates load_states(const std::filesystem::path& file);

struct SaveResult {
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};
// Creates the folder if needed and replaces the file through a temporary file in the same
// folder, so a crash leaves either the old or the new file, never half of one.
SaveResult save_states(const std::filesystem::path& file, const WindowStates& states);

// Writes one window's record into the file: the file is read again first, as the other windows
// keep their entries in it, and the record is merged with what it had (merge_for_save).
SaveResult save_window_state(const std::filesystem::path& file, const std::string& label, const WindowState& tracked,
                             unsigned flags);

// ---- tracking ---------------------------------------------------------------------------------

struct ConfigureEvent {  // the window moved or was resized (physical pixels)
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
struct StateChangeEvent {  // maximised or full screen switched on or off
  bool maximized = false;
  bool fullscreen = false;
};
using WindowEvent = std::variant<ConfigureEvent, StateChangeEvent>;

// Geometry follows the window only while it is normal: a minimised, maximised or full-screen
// window keeps the size and position it had before, so that they are what comes back when it
// is restored. A state change only touches the maximised and full-screen flags.
WindowState update(const WindowState& current, const WindowEvent& event, bool is_minimized, bool is_maximized);

// The record to write: the kinds of state in `flags` come from `tracked`, the others keep what
// the file had (or the defaults when it had nothing), so an unflagged kind is never saved.
WindowState merge_for_save(const std::optional<WindowState>& on_file, const WindowState& tracked, unsigned flags);

// ---- restoring --------------------------------------------------------------------------------

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// True when the rectangle shares at least one pixel with one of the monitors.
bool position_is_visible(const Rect& window, std::span<const Rect> monitors);

struct Screen {
  int default_width = 0;   // the window's configured size, used when no size is restored
  int default_height = 0;
  std::span<const Rect> monitors;
  bool positions_supported = true;  // false where the windowing system has no absolute positions
};

// What to apply over the window's configured defaults; an empty field keeps the default.
struct RestorePlan {
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> x;
  std::optional<int> y;
  std::optional<bool> maximized;
  std::optional<bool> visible;
  std::optional<bool> decorated;
  std::optional<bool> fullscreen;
};

// A size is restored only when positive; a position only when the resulting window
// rectangle lands on a monitor (otherwise the default placement, centred, stays).
RestorePlan plan_restore(const WindowState& saved, unsigned flags, const Screen& screen);

}  // namespace balcora::window_state
