#pragma once
// Texts across the Win32 interfaces: UTF-16 in and out, and the system's wording of an error.
// Included only by the *_windows.cpp and *_win32.cpp files.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace balcora::platform::win32 {

// `utf8` as the NUL-terminated UTF-16 text Win32 takes; ill-formed UTF-8 is written as U+FFFD
// (utf16.h), never dropped: an empty name would mean "the default" to some calls (a printer).
std::wstring wide(std::string_view utf8);

// UTF-16 from Win32 back to UTF-8, up to the first NUL: strictly (no value for an unpaired
// surrogate) or with every unpaired surrogate replaced by U+FFFD.
std::optional<std::string> narrow(const wchar_t* text);
std::string narrow_lossy(const wchar_t* text);

// The system's message text for `code` (FormatMessageW from the system's table, inserts ignored,
// language 0), without trailing white space; the empty text when the system has none.
std::string system_message(DWORD code);

// The calling thread's last error as an HRESULT (codes above 0 become 0x8007xxxx, as
// HRESULT_FROM_WIN32 does) and its message text.
std::string last_error_message();

}  // namespace balcora::platform::win32
