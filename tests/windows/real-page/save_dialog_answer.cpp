/*
 * Finds the save dialog by window class and answers it with window messages. shown_save_dialog
 * supplies the handle, and answer_save_dialog reads the texts and the owner before it changes
 * anything. The button press is posted, so the call returns while the dialog is still open.
 */
#include "save_dialog_answer.h"

#include "event_args.h"

namespace real_page {
namespace {

std::wstring class_of(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return name;
}

std::string text_of(HWND window) {
  if (!window) return {};
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return narrow(text);
}

// The dialog's file name box and its file type list: the first visible of each.
struct Controls {
  HWND name = nullptr;
  HWND type = nullptr;
};

}  // namespace

HWND shown_save_dialog() {
  HWND dialog = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        // TRUE goes on to the next window and FALSE ends the search, so `dialog` stays null when
        // no window matches.
        if (class_of(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&dialog));
  return dialog;
}

SaveDialogSeen answer_save_dialog(HWND dialog, HWND owner, const std::optional<std::string>& path) {
  Controls controls;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM found) {
        auto& c = *reinterpret_cast<Controls*>(found);
        if (!IsWindowVisible(child)) return TRUE;
        const std::wstring name = class_of(child);
        if (!c.name && name == L"Edit") c.name = child;
        if (!c.type && name == L"ComboBox") c.type = child;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  // Read before WM_SETTEXT replaces the suggested name. The null test matters because GetWindow
  // returns null for an unowned dialog, which would equal a null `owner`.
  SaveDialogSeen seen{text_of(dialog), text_of(controls.name), text_of(controls.type),
                      owner != nullptr && GetWindow(dialog, GW_OWNER) == owner};
  if (!path || !controls.name) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return seen;
  }
  // Sent, not posted: the temporary wide string must live until the edit box has handled the
  // message.
  SendMessageW(controls.name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide(*path).c_str()));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return seen;
}

}  // namespace real_page
