// The update on Windows: the package is the signed installer. Once its signature passed it is
// written to the local application-data folder and run in its passive mode (a progress window,
// no questions), into the folder the program is installed in; the update is in place when the
// installer ends with 0. The running program's files are moved aside by the installer, so the
// restart that follows starts the new version.

#include "framework/plugins/updater_install.h"
#include "framework/plugins/updater_package.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <chrono>
#include <system_error>

namespace balcora::framework::updater {
namespace {

// An installer that has not ended by then is left to itself, and the update reported failed.
constexpr auto installer_limit = std::chrono::minutes(10);
constexpr DWORD poll_ms = 200;

std::string text(const std::filesystem::path& path) { return platform::win32::narrow_lossy(path.c_str()); }

std::string not_installed(const std::string& reason) { return "the update was not installed: " + reason; }

// Removes the installer's file when the update is over, whatever the outcome.
struct RemoveWhenDone {
  std::filesystem::path path;
  ~RemoveWhenDone() { DeleteFileW(path.c_str()); }
};

}  // namespace

std::string_view package_platform() { return "windows-x86_64"; }

std::optional<std::string> install_package(const InstallTarget& target, std::string_view package,
                                           const std::atomic<bool>& stopping) {
  // A Windows program starts with the MZ header; anything else is not an installer of ours.
  if (package.size() < 64 || package.substr(0, 2) != "MZ") return not_installed("the package is not a Windows program");

  const auto folder = platform::data_folder(target.identifier) / L"updates";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return not_installed("cannot make the folder " + text(folder) + ": " + error.message());
  const auto installer = folder / platform::win32::wide(target.executable_name + "-setup.exe");
  const auto written = platform::replace_file_durably(folder / L"installer.partial", installer, package);
  if (!written.empty()) return not_installed("cannot write " + text(installer) + ": " + written);
  RemoveWhenDone remove{installer};

  // /D= is the installer's folder setting: the last argument, never quoted.
  std::wstring command_line = L"\"" + installer.wstring() + L"\" /PASSIVE";
  if (target.install_path) command_line += L" /D=" + target.install_path->parent_path().wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(installer.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return not_installed("the installer did not start: " + platform::win32::last_error_message());
  }
  const platform::win32::KernelHandle first_thread(process.hThread);  // not waited for, only given back
  const platform::win32::KernelHandle running(process.hProcess);

  const auto deadline = std::chrono::steady_clock::now() + installer_limit;
  for (;;) {
    const DWORD waited = WaitForSingleObject(running.get(), poll_ms);
    if (waited == WAIT_OBJECT_0) break;
    if (waited != WAIT_TIMEOUT) {
      return not_installed("cannot wait for the installer: " + platform::win32::last_error_message());
    }
    if (stopping.load()) return not_installed("the program ended while the installer ran");
    if (std::chrono::steady_clock::now() > deadline) {
      return not_installed("the installer did not end within 10 minutes");
    }
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(running.get(), &code)) {
    return not_installed("the installer's outcome is unknown: " + platform::win32::last_error_message());
  }
  if (code != 0) return not_installed("the installer ended with code " + std::to_string(code));
  return std::nullopt;
}

}  // namespace balcora::framework::updater
