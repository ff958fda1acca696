#pragma once
// What "plugin:dialog|save" asks for, read from its arguments: the suggested file (folder and
// name) and the file-type filters. Pure; each system's dialog is built from it (dialog_gtk.cpp,
// dialog_win32.cpp).

#include "framework/command.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace balcora::framework::plugins {

struct FileFilter {
  std::string name;                     // "Planilha (CSV)"
  std::vector<std::string> extensions;  // {"csv"}
};

struct SaveDialogRequest {
  std::string title;           // empty: the toolkit's own
  std::string default_folder;  // empty: the user's usual folder
  std::string default_name;    // the suggested file name, may be empty
  std::vector<FileFilter> filters;
};

// Reads `options: { defaultPath?, filters?, title? }`; an absent `options` asks for nothing in
// particular. The argument refusal text when a value has the wrong type.
std::variant<SaveDialogRequest, std::string> read_save_dialog_request(const Json& args);

// A glob that matches the extension in any letter case: "csv" -> "*.[cC][sS][vV]".
std::string extension_glob(std::string_view extension);

// What the dialog answers in a test run, from the answer file's content: its first line, or
// nothing (cancelled) when that line is empty.
std::optional<std::string> stubbed_save_answer(std::string_view answer_file_content);

}  // namespace balcora::framework::plugins
