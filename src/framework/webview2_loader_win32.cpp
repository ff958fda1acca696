/*
 * Loads the web view's loader library from a given folder and looks up its environment-creating
 * function, returning both in one owner or an error text.
 */
#include "framework/webview2_loader_win32.h"

#include "platform/win32_text.h"

namespace balcora::framework {

std::variant<WebView2Loader, std::string> load_webview2_loader(const std::filesystem::path& folder) {
  const auto path = folder / L"WebView2Loader.dll";
  // With this flag the search for the library's own dependencies begins in its folder instead of
  // the executable's.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    return "WebView2Loader.dll could not be loaded from " + platform::win32::narrow_lossy(path.c_str()) + ": " +
           platform::win32::last_error_message();
  }
  auto create = reinterpret_cast<CreateEnvironmentFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "CreateCoreWebView2EnvironmentWithOptions")));
  if (create == nullptr) {
    // Read before FreeLibrary, which may overwrite the thread's last error.
    const std::string error = platform::win32::last_error_message();
    FreeLibrary(module);
    return "WebView2Loader.dll has no CreateCoreWebView2EnvironmentWithOptions: " + error;
  }
  return WebView2Loader(module, create);
}

}  // namespace balcora::framework
