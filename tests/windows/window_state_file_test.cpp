// The window-state file on Windows: kept beside settings.json in the roaming folder, replaced
// whole through a temporary file, read back as it was written.

#include "framework/app_config.h"
#include "framework/plugins/window_state.h"
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace ws = balcora::window_state;
namespace fs = std::filesystem;

TEST(WindowStateFile, IsReplacedWholeInTheRoamingFolder) {
  const auto file = ws::state_file(balcora::platform::config_folder(balcora::config::app_config_data.identifier));
  EXPECT_EQ(file.parent_path().parent_path().filename(), L"Roaming");
  EXPECT_TRUE(ws::load_states(file).empty());  // nothing yet

  ws::WindowStates states;
  states["main"] = ws::WindowState{1366, 768, 120, 80, 100, 60, false, true, true, false};
  ASSERT_TRUE(ws::save_states(file, states).ok());  // creates the folder
  EXPECT_EQ(ws::load_states(file), states);

  states["main"].maximized = true;
  states["main"].width = 1024;
  ASSERT_TRUE(ws::save_states(file, states).ok());  // replaces the existing file
  EXPECT_EQ(ws::load_states(file), states);
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left behind: " << entry.path();
  }

  std::ofstream(file, std::ios::binary | std::ios::trunc) << "{\"main\": {\"width\": ";
  EXPECT_TRUE(ws::load_states(file).empty());  // a broken file gives no states
}

}  // namespace
