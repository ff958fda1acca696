// "plugin:dialog|save" on Windows: the system's save dialog (IFileSaveDialog), modal on the
// window that asked, with the call's title, suggested name and file types. Every path it answers
// becomes writable for the file-system commands of this run.

#include "framework/com_handler_win32.h"
#include "framework/plugins/dialog.h"
#include "framework/plugins/save_dialog_request.h"
#include "platform/win32_handle.h"
#include "platform/win32_text.h"

#include <shobjidl.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace balcora::framework::plugins {
namespace {

using platform::win32::CoTaskMemory;
using platform::win32::narrow;
using platform::win32::wide;

// The chosen file, nothing when the user cancelled, or why the dialog could not be shown.
using SaveAnswer = std::variant<std::optional<std::wstring>, std::string>;

std::string dialog_failure(HRESULT result) {
  return "A janela para salvar o arquivo não pôde ser aberta: " +
         platform::win32::system_message(static_cast<DWORD>(result));
}

// "*.csv;*.txt": the dialog matches extensions in any letter case by itself.
std::wstring pattern_of(const FileFilter& filter) {
  std::wstring pattern;
  for (const auto& extension : filter.extensions) {
    if (!pattern.empty()) pattern += L';';
    pattern += L"*." + wide(extension);
  }
  return pattern.empty() ? std::wstring(L"*.*") : pattern;
}

void offer_file_types(IFileSaveDialog* dialog, const std::vector<FileFilter>& filters) {
  if (filters.empty()) return;
  std::vector<std::wstring> names;
  std::vector<std::wstring> patterns;
  for (const auto& filter : filters) {
    names.push_back(wide(filter.name));
    patterns.push_back(pattern_of(filter));
  }
  std::vector<COMDLG_FILTERSPEC> specs;
  for (std::size_t i = 0; i < filters.size(); ++i) specs.push_back({names[i].c_str(), patterns[i].c_str()});
  dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
  dialog->SetFileTypeIndex(1);
  // A name typed without its extension gets the first type's.
  if (!filters.front().extensions.empty()) dialog->SetDefaultExtension(wide(filters.front().extensions.front()).c_str());
}

void start_in(IFileSaveDialog* dialog, const std::string& folder) {
  if (folder.empty()) return;  // the dialog's own choice: the folder last used, else Documents
  ComRef<IShellItem> item;
  if (SUCCEEDED(SHCreateItemFromParsingName(wide(folder).c_str(), nullptr, IID_PPV_ARGS(item.put()))) && item) {
    dialog->SetFolder(item.get());
  }
}

// Modal: the window's messages keep flowing while the dialog is open, its input waits.
SaveAnswer ask_for_path(HWND owner, const SaveDialogRequest& request) {
  ComRef<IFileSaveDialog> dialog;
  const HRESULT made =
      CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.put()));
  if (FAILED(made) || !dialog) return dialog_failure(FAILED(made) ? made : E_POINTER);

  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // A file on disk only (no library or virtual folder), the overwrite confirmed by the user, and
  // the process's working folder left alone.
  dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
  dialog->SetTitle(wide(request.title.empty() ? "Salvar arquivo" : request.title).c_str());
  if (!request.default_name.empty()) dialog->SetFileName(wide(request.default_name).c_str());
  offer_file_types(dialog.get(), request.filters);
  start_in(dialog.get(), request.default_folder);

  const HRESULT shown = dialog->Show(owner);
  if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::optional<std::wstring>{};
  if (FAILED(shown)) return dialog_failure(shown);
  ComRef<IShellItem> chosen;
  if (FAILED(dialog->GetResult(chosen.put())) || !chosen) return dialog_failure(E_FAIL);
  CoTaskMemory<wchar_t> path;
  const HRESULT named = chosen->GetDisplayName(SIGDN_FILESYSPATH, path.put());
  if (FAILED(named) || !path) return dialog_failure(FAILED(named) ? named : E_POINTER);
  return std::optional<std::wstring>{std::wstring(path.get())};
}

}  // namespace

Plugin dialog_plugin(std::shared_ptr<WritablePaths> writable) {
  Plugin plugin;
  plugin.name = "dialog";
  plugin.page_scripts.emplace_back(dialog_page_script());
  // The dialog is modal on the window, but the page's messages still arrive while it is open.
  auto open = std::make_shared<bool>(false);
  plugin.invoke = [writable, open](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    if (call.name != "save") return false;
    auto request = read_save_dialog_request(call.args);
    if (auto* refused = std::get_if<std::string>(&request)) {
      responder->respond(fail(*refused));
      return true;
    }
    if (*open) {
      responder->respond(fail("Já há uma janela aberta para salvar um arquivo."));
      return true;
    }
    WindowHandle* window = app.window("main");
    *open = true;
    const SaveAnswer answer =
        ask_for_path(window ? static_cast<HWND>(window->native_window()) : nullptr, std::get<SaveDialogRequest>(request));
    *open = false;
    if (const auto* error = std::get_if<std::string>(&answer)) {
      responder->respond(fail(*error));
      return true;
    }
    const auto& path = std::get<std::optional<std::wstring>>(answer);
    if (!path) {
      responder->respond(ok(nullptr));
      return true;
    }
    // The page gets the path as UTF-8 text; a name Windows holds that has no such form (an
    // unpaired surrogate) cannot travel back to be written.
    const auto text = narrow(path->c_str());
    if (!text) {
      responder->respond(fail("O nome do arquivo escolhido não pode ser usado; escolha outro nome."));
      return true;
    }
    writable->allow(std::filesystem::path(*path));
    responder->respond(ok(*text));
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
