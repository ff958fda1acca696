/*
 * Carries text between UTF-8 and wchar_t by viewing wchar_t as char16_t for the utf16.h
 * conversions, and turns system error codes into UTF-8 messages. last_error_message reads the
 * thread's error code before doing anything else, since a later system call could overwrite it.
 */
#include "platform/win32_text.h"

#include "platform/utf16.h"
#include "platform/win32_handle.h"

#include <cwchar>

namespace balcora::platform::win32 {
namespace {

std::u16string_view as_utf16(const wchar_t* text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  // Null reads as empty text, so narrow(nullptr) gives an empty string rather than no value.
  if (text == nullptr) return {};
  return {reinterpret_cast<const char16_t*>(text), std::wcslen(text)};
}

bool is_trailing_space(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

}  // namespace

std::wstring wide(std::string_view utf8) {
  const std::u16string utf16 = utf8_to_utf16_lossy(utf8);
  return std::wstring(reinterpret_cast<const wchar_t*>(utf16.data()), utf16.size());
}

std::optional<std::string> narrow(const wchar_t* text) { return utf16_to_utf8(as_utf16(text)); }

std::string narrow_lossy(const wchar_t* text) { return utf16_to_utf8_lossy(as_utf16(text)); }

std::string system_message(DWORD code) {
  LocalMemory<wchar_t> buffer;
  // With ALLOCATE_BUFFER the buffer argument receives the address of memory the system allocates,
  // hence the cast of a pointer to a pointer; `buffer` frees it on every return.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
  if (length == 0 || !buffer) return {};
  std::wstring text(buffer.get(), length);
  while (!text.empty() && is_trailing_space(text.back())) text.pop_back();
  return narrow_lossy(text.c_str());
}

std::string last_error_message() {
  const DWORD error = GetLastError();
  // HRESULT_FROM_WIN32: a positive code goes into the Win32 facility; 0 and "negative" codes
  // (already HRESULTs) stay as they are.
  const auto as_signed = static_cast<LONG>(error);
  // Error 5 becomes 0x80070005.
  const DWORD hresult = as_signed > 0 ? ((error & 0x0000FFFF) | 0x80070000) : error;
  return system_message(hresult);
}

}  // namespace balcora::platform::win32
