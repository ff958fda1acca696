#pragma once
// Putting a finished file in place on Windows, for every writer that replaces a file. Included
// only by the *_windows.cpp files.

#include <windows.h>

#include <filesystem>

namespace balcora::platform::win32 {

// Renames `temporary` over `target`, written through before it returns. A program that has the
// target open without sharing its deletion (a backup, a sync client, an antivirus) makes the
// rename fail for as long as it holds it: it is tried again for a bounded time. Answers 0, or the
// system's error code of the last try.
DWORD move_into_place(const std::filesystem::path& temporary, const std::filesystem::path& target);

}  // namespace balcora::platform::win32
