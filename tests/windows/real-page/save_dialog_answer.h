#pragma once
// Answers the shell's save dialog as its user would. The dialog is the system's own (Wine's
// IFileSaveDialog), modal on the shell's window thread, so the loader finds it among that thread's
// windows while the shell waits in it, from the dialog's own message loop.

#include <windows.h>

#include <optional>
#include <string>

namespace real_page {

// What the dialog showed: its title, the suggested file name, the file type chosen, and whether
// the shell's window owns it.
struct SaveDialogSeen {
  std::string title;
  std::string name;
  std::string type;
  bool owned_by_window = false;
};

// The save dialog shown on this thread now, if any.
HWND shown_save_dialog();

// Reads `dialog`, then types `path` as the file name and presses Save, or presses Cancel when
// `path` is empty. The dialog closes once its loop handles the press.
SaveDialogSeen answer_save_dialog(HWND dialog, HWND owner, const std::optional<std::string>& path);

}  // namespace real_page
