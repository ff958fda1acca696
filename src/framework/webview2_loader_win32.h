#pragma once
// WebView2Loader.dll, which ships beside the executable, loaded at run time: without it (or
// without the web view's runtime it finds) the window cannot exist, which the caller reports.

#include "framework/webview2_sdk.h"

#include <filesystem>
#include <string>
#include <variant>

namespace balcora::framework {

using CreateEnvironmentFunction = HRESULT(STDAPICALLTYPE*)(PCWSTR browser_folder, PCWSTR data_folder,
                                                           ICoreWebView2EnvironmentOptions* options,
                                                           ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

// Owns the loaded library; the function stays valid while it lives.
class WebView2Loader {
 public:
  WebView2Loader(HMODULE module, CreateEnvironmentFunction create) : module_(module), create_(create) {}
  WebView2Loader(WebView2Loader&& other) noexcept : module_(other.module_), create_(other.create_) {
    other.module_ = nullptr;
  }
  WebView2Loader(const WebView2Loader&) = delete;
  WebView2Loader& operator=(const WebView2Loader&) = delete;
  WebView2Loader& operator=(WebView2Loader&&) = delete;
  ~WebView2Loader() {
    if (module_) FreeLibrary(module_);
  }
  CreateEnvironmentFunction create_environment() const { return create_; }

 private:
  HMODULE module_;
  CreateEnvironmentFunction create_;
};

// Loads the library from `folder` only (never from the search path, where another copy could
// stand in for it); the error text names what is missing.
std::variant<WebView2Loader, std::string> load_webview2_loader(const std::filesystem::path& folder);

}  // namespace balcora::framework
