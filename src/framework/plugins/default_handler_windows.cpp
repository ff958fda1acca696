#include "framework/plugins/default_handler.h"

#include "platform/win32_text.h"

#include <shellapi.h>

namespace balcora::framework::plugins {

std::optional<std::string> open_with_default_handler(const std::string& url) {
  const std::wstring target = platform::win32::wide(url);
  if (target.empty()) return "failed to open " + url;
  // ShellExecuteW answers a value above 32 on success; below, a code of its own or a system error.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32) return std::nullopt;
  const std::string text = platform::win32::system_message(static_cast<DWORD>(result));
  return "failed to open " + url + (text.empty() ? "" : ": " + text);
}

}  // namespace balcora::framework::plugins
