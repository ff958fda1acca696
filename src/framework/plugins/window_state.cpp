/*
 * Converts window records to and from JSON text and decides how they change, what is saved and
 * what is restored. A record is parsed, updated by window events, merged with the entry on file
 * and serialized; on the next start plan_restore turns it into optional settings. The functions
 * keep no state and touch neither files nor windows: each takes values and returns a new one. The
 * same flag bits select the kinds of state in both merging and restoring.
 */
#include "framework/plugins/window_state.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace balcora::window_state {
namespace {

using Json = nlohmann::json;

// Writes `out` only on success. A fraction such as 1.5 is refused, not rounded.
bool read_int(const Json& entry, const char* key, int& out) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return false;
  // Signed and unsigned JSON integers both land here; anything outside int is not a pixel.
  if (it->is_number_unsigned()) {
    // Unsigned values are read as such, because one above the int64 range would turn negative if
    // read as signed. 3000000000 exceeds 2147483647 and is refused.
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(value);
    return true;
  }
  const auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

bool read_bool(const Json& entry, const char* key, bool& out) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

std::optional<WindowState> parse_entry(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  WindowState s;
  // The chain stops at the first bad field; the half-filled record is then discarded, never
  // returned.
  const bool complete = read_int(entry, "width", s.width) && read_int(entry, "height", s.height) &&
                        read_int(entry, "x", s.x) && read_int(entry, "y", s.y) &&
                        read_int(entry, "prev_x", s.prev_x) && read_int(entry, "prev_y", s.prev_y) &&
                        read_bool(entry, "maximized", s.maximized) && read_bool(entry, "visible", s.visible) &&
                        read_bool(entry, "decorated", s.decorated) && read_bool(entry, "fullscreen", s.fullscreen);
  if (!complete) return std::nullopt;
  return s;
}

Json entry_json(const WindowState& s) {
  return Json{{"width", s.width},         {"height", s.height},       {"x", s.x},
              {"y", s.y},                 {"prev_x", s.prev_x},       {"prev_y", s.prev_y},
              {"maximized", s.maximized}, {"visible", s.visible},     {"decorated", s.decorated},
              {"fullscreen", s.fullscreen}};
}

bool has(unsigned flags, unsigned kind) { return (flags & kind) != 0; }

}  // namespace

WindowStates parse_states(std::string_view text) {
  // With exceptions off, bad text gives a discarded value instead of a throw, and that value is
  // not an object.
  const auto document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  WindowStates states;
  if (!document.is_object()) return states;  // also covers text that failed to parse
  for (const auto& [label, entry] : document.items()) {
    if (auto state = parse_entry(entry)) states.emplace(label, *state);
  }
  return states;
}

std::string serialize_states(const WindowStates& states) {
  Json document = Json::object();
  for (const auto& [label, state] : states) document[label] = entry_json(state);
  // Labels come from our configuration, but a stray byte must not make dump() throw.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

WindowState update(const WindowState& current, const WindowEvent& event, bool is_minimized, bool is_maximized) {
  WindowState next = current;
  if (const auto* state = std::get_if<StateChangeEvent>(&event)) {
    next.maximized = state->maximized;
    next.fullscreen = state->fullscreen;
    return next;
  }
  const auto& configure = std::get<ConfigureEvent>(event);
  // The flags passed in describe the window now, while current.fullscreen is the last recorded
  // state, so a full-screen change has to be fed in before the resize it causes for the old
  // geometry to survive.
  if (is_minimized || is_maximized || current.fullscreen) return next;
  // Only a real move shifts the previous position. Going from (10, 10) to (50, 60) stores (10, 10)
  // as previous; a later resize at (50, 60) leaves it alone, where an unconditional copy would
  // overwrite it with (50, 60).
  if (configure.x != current.x || configure.y != current.y) {
    next.prev_x = current.x;
    next.prev_y = current.y;
    next.x = configure.x;
    next.y = configure.y;
  }
  next.width = configure.width;
  next.height = configure.height;
  return next;
}

WindowState merge_for_save(const std::optional<WindowState>& on_file, const WindowState& tracked, unsigned flags) {
  // With no entry on file the defaults apply: visible, decorated, and a size of 0, which
  // plan_restore skips.
  WindowState out = on_file.value_or(WindowState{});
  if (has(flags, flag::size)) {
    out.width = tracked.width;
    out.height = tracked.height;
  }
  if (has(flags, flag::position)) {
    out.x = tracked.x;
    out.y = tracked.y;
    out.prev_x = tracked.prev_x;
    out.prev_y = tracked.prev_y;
  }
  if (has(flags, flag::maximized)) out.maximized = tracked.maximized;
  if (has(flags, flag::visible)) out.visible = tracked.visible;
  if (has(flags, flag::decorations)) out.decorated = tracked.decorated;
  if (has(flags, flag::fullscreen)) out.fullscreen = tracked.fullscreen;
  return out;
}

bool position_is_visible(const Rect& window, std::span<const Rect> monitors) {
  // 64-bit sums: a corrupt-but-valid file may hold positions near the int limits.
  const auto overlaps = [](long long a_start, long long a_size, long long b_start, long long b_size) {
    // Both comparisons are strict, so touching edges do not overlap: a window at x 1920 beside a
    // monitor spanning 0 to 1920 fails 1920 < 1920.
    return a_start < b_start + b_size && b_start < a_start + a_size;
  };
  // Needed because the overlap test alone would accept a zero-width window at x 100, as 100 < 1920
  // and 0 < 100 both hold.
  if (window.width <= 0 || window.height <= 0) return false;
  for (const auto& m : monitors) {
    if (m.width <= 0 || m.height <= 0) continue;
    if (overlaps(window.x, window.width, m.x, m.width) && overlaps(window.y, window.height, m.y, m.height)) {
      return true;
    }
  }
  return false;
}

RestorePlan plan_restore(const WindowState& saved, unsigned flags, const Screen& screen) {
  RestorePlan plan;
  // Width and height are restored together or not at all.
  if (has(flags, flag::size) && saved.width > 0 && saved.height > 0) {
    plan.width = saved.width;
    plan.height = saved.height;
  }
  if (has(flags, flag::position) && screen.positions_supported) {
    // Uses the size the window will really get, so the size must be planned first. Saved at x -900
    // with width 1000, it reaches a monitor starting at 0; with a default width of 800 it ends at
    // -100, and the position is dropped.
    const Rect rect{saved.x, saved.y, plan.width.value_or(screen.default_width),
                    plan.height.value_or(screen.default_height)};
    if (position_is_visible(rect, screen.monitors)) {
      plan.x = saved.x;
      plan.y = saved.y;
    }
  }
  // Kinds not flagged stay empty in the plan, which is different from a saved false.
  if (has(flags, flag::maximized)) plan.maximized = saved.maximized;
  if (has(flags, flag::visible)) plan.visible = saved.visible;
  if (has(flags, flag::decorations)) plan.decorated = saved.decorated;
  if (has(flags, flag::fullscreen)) plan.fullscreen = saved.fullscreen;
  return plan;
}

}  // namespace balcora::window_state
