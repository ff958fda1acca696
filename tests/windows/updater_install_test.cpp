// The Windows update's install step refuses, before writing or running anything, a package
// that is not a Windows program (its signature may be valid: a release can be built wrongly).

#include "framework/plugins/updater_install.h"
#include "framework/plugins/updater_package.h"
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace {

using namespace balcora::framework::updater;

TEST(UpdaterInstall, TheManifestEntryIsWindows) { EXPECT_EQ(package_platform(), "windows-x86_64"); }

TEST(UpdaterInstall, APackageThatIsNotAWindowsProgramIsRefusedAndNothingIsWritten) {
  const std::string identifier = "test.balcora.updater-install";
  const auto updates = balcora::platform::data_folder(identifier) / L"updates";
  std::filesystem::remove_all(updates);
  const std::atomic<bool> stopping{false};
  const InstallTarget target{"vendalume-desktop", identifier, std::nullopt};
  for (const std::string& package : {std::string("PK\x03\x04") + std::string(200, 'z'), std::string("MZ"),
                                    std::string("\x7f" "ELF") + std::string(200, '\0')}) {
    const auto error = install_package(target, package, stopping);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "the update was not installed: the package is not a Windows program");
  }
  EXPECT_FALSE(std::filesystem::exists(updates));
}

}  // namespace
