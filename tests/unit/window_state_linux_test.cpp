/*
 * Checks a window's saved state along its whole path: window events change a record, records go to
 * JSON on disk and back, and a saved record becomes a plan for placing the window. Flags choose
 * which fields take part in saving and restoring. Events, monitors and support for positions are
 * handed in as plain values, so no window or display is needed. The tests share two constant
 * records and a pair of monitors, and copy a record before changing it. Those that touch the disk
 * each use a temporary folder of their own.
 */
#include "framework/plugins/window_state.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ws = balcora::window_state;

namespace {

// Two records that differ in every field, so a field taken from the wrong one shows.
const ws::WindowState kOnFile{800, 600, 100, 50, 90, 40, false, true, true, false};
const ws::WindowState kTracked{1280, 720, 300, 200, 310, 210, true, false, false, true};

// The left monitor covers x from -1280 up to 0 and is 56 px shorter than the primary one. Below
// it, from y 1024 to 1080, lies a strip that is inside the bounding box of both monitors but on
// neither.
const std::vector<ws::Rect> kMonitors = {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};

// Owns a fresh folder for one test and removes it with its content on leaving the scope, also when
// a failed ASSERT returns early. Copies are forbidden because two owners would remove the same
// folder.
class TempFolder {
 public:
  TempFolder() {
    char* made = g_dir_make_tmp("balcora-window-state-XXXXXX", nullptr);
    path_ = made;
    // The string from glib is the caller's to free; path_ holds its own copy by now.
    g_free(made);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(WindowStateFile, RoundTripKeepsEveryFieldUnderTheExactKeys) {
  const ws::WindowStates states = {{"main", kOnFile}, {"second", kTracked}};
  const std::string text = ws::serialize_states(states);

  // The JSON is inspected directly before parse_states reads it, because a round trip alone would
  // also pass if writer and reader agreed on a wrong key.
  const auto document = nlohmann::json::parse(text);
  const std::set<std::string> expected_keys = {"width",  "height",  "x",         "y",         "prev_x",
                                               "prev_y", "maximized", "visible", "decorated", "fullscreen"};
  for (const auto& label : {"main", "second"}) {
    std::set<std::string> keys;
    for (const auto& [key, value] : document.at(label).items()) {
      keys.insert(key);
      const bool is_flag = key == "maximized" || key == "visible" || key == "decorated" || key == "fullscreen";
      EXPECT_TRUE(is_flag ? value.is_boolean() : value.is_number_integer()) << label << "." << key;
    }
    // Comparing whole sets catches an extra key as well as a missing one.
    EXPECT_EQ(keys, expected_keys) << label;
  }
  // No other field of kOnFile is 90, so this fails if prev_x is written from x, which is 100.
  EXPECT_EQ(document["main"]["prev_x"], 90);
  EXPECT_EQ(document["second"]["fullscreen"], true);
  EXPECT_EQ(ws::parse_states(text), states);

  // Through the disk: the folder is created, and no temporary file is left beside the result.
  TempFolder folder;
  const auto file = ws::state_file(folder.path() / "config" / "store.balcora.test");
  EXPECT_EQ(file.filename(), ".window-state.json");
  ASSERT_TRUE(ws::save_states(file, states).ok());
  EXPECT_EQ(ws::load_states(file), states);
  std::vector<std::filesystem::path> present;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) present.push_back(entry.path());
  EXPECT_EQ(present, std::vector<std::filesystem::path>{file});
}

TEST(WindowStateFile, CorruptOrUnreadableFileGivesNoStateAndKeepsGoodEntries) {
  // A complete entry that parses. The helpers below change or drop a single field of it, so a
  // refusal can come only from that field.
  const nlohmann::json good = {{"width", 800},      {"height", 600},   {"x", 1},
                                {"y", 2},            {"prev_x", 3},     {"prev_y", 4},
                                {"maximized", false}, {"visible", true}, {"decorated", true},
                                {"fullscreen", false}};
  const auto with = [&](const char* key, nlohmann::json value) {
    auto entry = good;
    entry[key] = std::move(value);
    return nlohmann::json{{"main", entry}}.dump();
  };
  const auto without = [&](const char* key) {
    auto entry = good;
    entry.erase(key);
    return nlohmann::json{{"main", entry}}.dump();
  };
  const std::string whole = nlohmann::json{{"main", good}}.dump();
  // Some of these texts are not JSON or have no object at the top; in the others "main" itself is
  // wrong. One missing or wrongly typed field costs the whole entry: nothing is filled in with a
  // default, and neither 1 for a flag nor 800.5 for a width is converted.
  const std::vector<std::string> corrupt = {
      "",
      "{",
      "not json",
      whole.substr(0, whole.size() / 2),  // cut off mid-write
      "[]",
      "42",
      R"({"main": 5})",
      without("height"),
      with("width", "800"),
      with("width", 800.5),
      with("width", 99999999999LL),  // beyond int
      with("maximized", 1),
      with("x", nullptr),
  };
  for (const auto& text : corrupt) {
    EXPECT_FALSE(ws::parse_states(text).contains("main")) << text;
  }

  // A bad entry is dropped alone and does not take its neighbour with it.
  const auto mixed = ws::parse_states(nlohmann::json{{"broken", {{"x", true}}}, {"main", good}}.dump());
  EXPECT_EQ(mixed.size(), 1u);
  EXPECT_EQ(mixed.at("main").prev_y, 4);

  TempFolder folder;
  EXPECT_TRUE(ws::load_states(folder.path() / "missing.json").empty());
  EXPECT_TRUE(ws::load_states(folder.path()).empty());  // a folder where the file should be
  const auto garbage = folder.path() / ".window-state.json";
  // The length is given because the text starts with a NUL, which would otherwise end it before
  // the first byte. The unnamed stream closes at the end of the statement, so the bytes are on
  // file before the load.
  std::ofstream(garbage, std::ios::binary) << std::string("\x00\xff\xfe{", 4);
  EXPECT_TRUE(ws::load_states(garbage).empty());
}

TEST(WindowStateFile, WriteFailuresAreValuesAndLeaveTheOldFile) {
  TempFolder folder;
  const auto file = folder.path() / ".window-state.json";
  ASSERT_TRUE(ws::save_states(file, {{"main", kOnFile}}).ok());

  std::ofstream(folder.path() / "plain-file") << "x";
  std::filesystem::create_directory(folder.path() / "a-folder");
  // The first target has a plain file where its parent folder should be; the second is itself a
  // folder, so no file can take its place. The error has to name the target.
  for (const auto& target : {folder.path() / "plain-file" / "state.json", folder.path() / "a-folder"}) {
    const auto result = ws::save_states(target, {{"main", kTracked}});
    EXPECT_FALSE(result.ok()) << target;
    EXPECT_NE(result.error.find(target.string()), std::string::npos) << result.error;
  }
  EXPECT_EQ(ws::load_states(file).at("main"), kOnFile);
}

TEST(WindowStateRestore, PositionCountsOnlyWhenTheWindowTouchesAMonitor) {
  struct Case {
    const char* name;
    ws::Rect window;
    bool visible;
  };
  // Right and bottom edges are exclusive: a window at x 1920 only touches the primary monitor,
  // while one at 1800 still shows 120 px. Above the top edge, -500 + 600 leaves 100 px. Near the
  // int limits, 2147483000 + 800 exceeds the largest 32-bit int, 2147483647, so the sum must not
  // wrap round to a visible place.
  const std::vector<Case> cases = {
      {"inside the primary monitor", {100, 100, 800, 600}, true},
      {"on the monitor left of the origin", {-1000, 200, 800, 600}, true},
      {"partly past the right edge", {1800, 100, 800, 600}, true},
      {"partly above the top edge", {100, -500, 800, 600}, true},
      {"just right of every monitor", {1920, 100, 800, 600}, false},
      {"touching the bottom edge from below", {100, 1080, 800, 600}, false},
      {"in the gap under the shorter left monitor", {-1000, 1030, 400, 40}, false},
      {"far away", {50000, 50000, 800, 600}, false},
      {"near the int limits", {2147483000, 2147483000, 800, 600}, false},
      {"no size", {100, 100, 0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ws::position_is_visible(c.window, kMonitors), c.visible) << c.name;
  }
  EXPECT_FALSE(ws::position_is_visible({100, 100, 800, 600}, {}));
}

TEST(WindowStateRestore, PlanAppliesSizeAndOnlyAPositionThatLandsOnAMonitor) {
  // The first two numbers are the default window size, the last value tells whether positions can
  // be used.
  const ws::Screen x11{640, 480, kMonitors, true};

  const auto on_screen = ws::plan_restore(kOnFile, ws::flag::all, x11);
  EXPECT_EQ(on_screen.width, 800);
  EXPECT_EQ(on_screen.height, 600);
  EXPECT_EQ(on_screen.x, 100);
  EXPECT_EQ(on_screen.y, 50);

  ws::WindowState off_screen = kOnFile;
  off_screen.x = 5000;  // the monitor it was on is gone
  const auto moved_away = ws::plan_restore(off_screen, ws::flag::all, x11);
  EXPECT_EQ(moved_away.width, 800);
  // Size and position are decided apart: losing the position does not cost the saved size.
  EXPECT_FALSE(moved_away.x || moved_away.y);  // default placement stays

  // The monitor test uses the size the window will have: the saved one, else the default.
  ws::WindowState hanging_left = kOnFile;
  hanging_left.x = -1280 - 700;  // an 800 px wide window still shows 100 px, a 640 px one none
  EXPECT_TRUE(ws::plan_restore(hanging_left, ws::flag::all, x11).x.has_value());
  // Without the size flag the default width counts: -1980 + 640 is -1340, still left of the
  // monitor's edge at -1280.
  EXPECT_FALSE(ws::plan_restore(hanging_left, ws::flag::all & ~ws::flag::size, x11).x.has_value());
  ws::WindowState unmeasured = hanging_left;
  // A width of 0 makes the saved size void as a whole, so the height of 600 is not planned either.
  // The position is then tested with the default width and fails as above.
  unmeasured.width = 0;
  const auto plan_unmeasured = ws::plan_restore(unmeasured, ws::flag::all, x11);
  EXPECT_FALSE(plan_unmeasured.width || plan_unmeasured.height || plan_unmeasured.x);

  // Only the last value differs from x11, so a position that would be visible is still left out.
  const ws::Screen wayland{640, 480, kMonitors, false};
  const auto without_positions = ws::plan_restore(kOnFile, ws::flag::all, wayland);
  EXPECT_FALSE(without_positions.x || without_positions.y);
  EXPECT_EQ(without_positions.width, 800);
}

TEST(WindowStateTracking, GeometryFollowsTheWindowOnlyWhileItIsNormal) {
  const ws::ConfigureEvent moved{400, 300, 1024, 768};
  // The position repeats the one in the record, so prev_x and prev_y must stay 90 and 40 instead
  // of becoming 100 and 50.
  const ws::ConfigureEvent resized_in_place{kOnFile.x, kOnFile.y, 1024, 768};
  ws::WindowState fullscreen_record = kOnFile;
  fullscreen_record.fullscreen = true;

  ws::WindowState after_move = kOnFile;
  after_move.prev_x = kOnFile.x;
  after_move.prev_y = kOnFile.y;
  after_move.x = 400;
  after_move.y = 300;
  after_move.width = 1024;
  after_move.height = 768;
  ws::WindowState after_resize = kOnFile;
  after_resize.width = 1024;
  after_resize.height = 768;
  ws::WindowState after_maximize = kOnFile;
  after_maximize.maximized = true;

  struct Case {
    const char* name;
    ws::WindowState current;
    ws::WindowEvent event;
    bool minimized;
    bool maximized;
    ws::WindowState expected;
  };
  // Minimised and maximised come in as arguments, while full screen is read from the record. In
  // these three states the geometry of the event is dropped, which keeps the normal size and place
  // for later. A state change sets flags and leaves the geometry alone.
  const std::vector<Case> cases = {
      {"normal move and resize", kOnFile, moved, false, false, after_move},
      {"resize in place keeps prev", kOnFile, resized_in_place, false, false, after_resize},
      {"minimised", kOnFile, moved, true, false, kOnFile},
      {"maximised", kOnFile, moved, false, true, kOnFile},
      {"full screen", fullscreen_record, moved, false, false, fullscreen_record},
      {"maximise changes only the flag", kOnFile, ws::StateChangeEvent{true, false}, false, true, after_maximize},
      {"leaving full screen changes only the flag", fullscreen_record, ws::StateChangeEvent{false, false}, false,
       false, kOnFile},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ws::update(c.current, c.event, c.minimized, c.maximized), c.expected) << c.name;
  }
}

TEST(WindowStateFlags, AnUnsetFlagIsNeitherSavedNorRestored) {
  // Only the primary monitor is passed, as pointer and count. kOnFile lies on it, so a plan
  // without a position can only be due to the flag.
  const ws::Screen screen{640, 480, {kMonitors.data(), 1}, true};
  // Ties a flag to its fields: same compares them in two records, planned tells whether a plan
  // sets one of them.
  struct Kind {
    unsigned flag;
    const char* name;
    std::function<bool(const ws::WindowState&, const ws::WindowState&)> same;
    std::function<bool(const ws::RestorePlan&)> planned;
  };
  const std::vector<Kind> kinds = {
      {ws::flag::size, "size",
       [](auto& a, auto& b) { return a.width == b.width && a.height == b.height; },
       [](auto& p) { return p.width || p.height; }},
      {ws::flag::position, "position",
       [](auto& a, auto& b) { return a.x == b.x && a.y == b.y && a.prev_x == b.prev_x && a.prev_y == b.prev_y; },
       [](auto& p) { return p.x || p.y; }},
      {ws::flag::maximized, "maximized", [](auto& a, auto& b) { return a.maximized == b.maximized; },
       [](auto& p) { return p.maximized.has_value(); }},
      {ws::flag::visible, "visible", [](auto& a, auto& b) { return a.visible == b.visible; },
       [](auto& p) { return p.visible.has_value(); }},
      {ws::flag::decorations, "decorations", [](auto& a, auto& b) { return a.decorated == b.decorated; },
       [](auto& p) { return p.decorated.has_value(); }},
      {ws::flag::fullscreen, "fullscreen", [](auto& a, auto& b) { return a.fullscreen == b.fullscreen; },
       [](auto& p) { return p.fullscreen.has_value(); }},
  };
  unsigned every = 0;
  for (const auto& k : kinds) every |= k.flag;
  // A bit in all without a row in the table fails here, so a new flag cannot go untested.
  EXPECT_EQ(every, ws::flag::all);
  EXPECT_EQ(ws::flag::all, 63u);

  // Each pass drops one flag and checks all kinds, so a flag that disturbs another's fields shows
  // too. Without size, for example, the saved record keeps 800 by 600 and takes the rest from
  // kTracked.
  for (const auto& left_out : kinds) {
    const unsigned flags = ws::flag::all & ~left_out.flag;
    const auto saved = ws::merge_for_save(kOnFile, kTracked, flags);
    // With no earlier entry, the fields of the dropped flag take the defaults of an empty
    // WindowState.
    const auto saved_fresh = ws::merge_for_save(std::nullopt, kTracked, flags);
    const auto plan = ws::plan_restore(kOnFile, flags, screen);
    for (const auto& k : kinds) {
      const bool included = k.flag != left_out.flag;
      EXPECT_TRUE(k.same(saved, included ? kTracked : kOnFile)) << "without " << left_out.name << ": " << k.name;
      EXPECT_TRUE(k.same(saved_fresh, included ? kTracked : ws::WindowState{}))
          << "without " << left_out.name << ", no entry yet: " << k.name;
      EXPECT_EQ(k.planned(plan), included) << "without " << left_out.name << ": " << k.name;
    }
  }
  EXPECT_EQ(ws::merge_for_save(kOnFile, kTracked, ws::flag::all), kTracked);
  EXPECT_EQ(ws::merge_for_save(kOnFile, kTracked, 0), kOnFile);
}

}  // namespace
