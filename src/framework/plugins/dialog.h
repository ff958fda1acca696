#pragma once
// Native dialogs. The page's alert and confirm are routed to the dialog's message command;
// "plugin:dialog|save" shows the save dialog, and every path it answers becomes writable for
// the file-system commands of this run.

#include "framework/app.h"
#include "framework/plugins/writable_paths.h"

#include <memory>
#include <optional>
#include <string>

namespace balcora::framework::plugins {

std::string_view dialog_page_script();

// The answer when the chosen path is not UTF-8: the page could neither show it nor send it back.
inline constexpr std::string_view save_path_not_text =
    "O arquivo não pode ser salvo: o nome ou a pasta escolhidos têm caracteres inválidos. Escolha outro nome "
    "ou outra pasta.";

// The answer of "plugin:dialog|save" once the dialog has closed: null when cancelled, the path
// (which becomes writable) when chosen, and the refusal above for a path that is not UTF-8.
CommandResult save_dialog_answer(const std::optional<std::string>& path, WritablePaths& writable);

// The environment variable a test run sets (together with automation, see
// automation_requested()) to the file that holds the save dialog's answer, instead of showing
// the dialog: the first line is the chosen path; an empty or missing file means cancelled.
inline constexpr const char* save_dialog_answer_variable = "BALCORA_TEST_SAVE_DIALOG_ANSWER";

// Defined with each system's window glue (dialog_gtk.cpp, dialog_win32.cpp).
Plugin dialog_plugin(std::shared_ptr<WritablePaths> writable);

}  // namespace balcora::framework::plugins
