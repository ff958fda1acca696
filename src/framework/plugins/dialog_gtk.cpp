/*
 * Serves the page's save command with a native GTK dialog and answers with the chosen path. The
 * request is read first and a malformed one is refused; then the path comes either from a test
 * file or from the dialog. Both ways end in the same callback, which makes the path writable and
 * answers the responder. The dialog answers only after the command handler has returned, so that
 * callback shares ownership of the writable paths and the responder.
 */
#include "framework/gobject_ptr.h"
#include "framework/plugins/dialog.h"
#include "framework/plugins/save_dialog_request.h"
#include "framework/webview_gtk.h"

#include <fstream>
#include <iterator>

namespace balcora::framework::plugins {
namespace {

using SaveAnswered = std::function<void(std::optional<std::string> path)>;

// The test seam: only where the path comes back. Everything after it (remembering the path,
// writing) is the real thing.
std::optional<std::optional<std::string>> stubbed_answer() {
  // The outer optional says whether the dialog is replaced, the inner one what was chosen. An
  // empty outer value therefore means the real dialog is shown, while an empty inner one means
  // cancelled.
  if (!automation_requested()) return std::nullopt;
  const char* file = g_getenv(save_dialog_answer_variable);
  if (!file) return std::nullopt;
  // A file that cannot be opened reads as empty content and is not reported as an error here.
  std::ifstream in(file, std::ios::binary);
  const std::string content(std::istreambuf_iterator<char>(in), {});
  return stubbed_save_answer(content);
}

// The request's folder wins, then the downloads folder if it is configured and really exists, then
// the home folder.
std::string starting_folder(const SaveDialogRequest& request) {
  if (!request.default_folder.empty()) return request.default_folder;
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (downloads && g_file_test(downloads, G_FILE_TEST_IS_DIR)) return downloads;
  return g_get_home_dir();
}

void show_save_dialog(WindowHandle* parent, const SaveDialogRequest& request, SaveAnswered answered) {
  // Without a parent window the dialog is still shown, only not attached to one.
  auto* window = parent ? static_cast<GtkWindow*>(parent->native_window()) : nullptr;
  const std::string title = request.title.empty() ? "Salvar arquivo" : request.title;
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.c_str(), window, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  // GTK asks before an existing file is chosen, while the user can still pick another name.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_current_folder(chooser, starting_folder(request).c_str());
  if (!request.default_name.empty()) gtk_file_chooser_set_current_name(chooser, request.default_name.c_str());
  for (const auto& filter : request.filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtk_filter, extension_glob(extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
  }

  // The callback lives as long as the handler; the dialog is released once it has answered.
  g_signal_connect_data(
      dialog, "response",
      G_CALLBACK(+[](GtkNativeDialog* native, gint response, gpointer data) {
        // Stays empty, which counts as cancelled, for a response other than accept and when GTK
        // has no local file name to give.
        std::optional<std::string> path;
        if (response == GTK_RESPONSE_ACCEPT) {
          GCharPtr chosen(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(native)));
          if (chosen) path = chosen.get();
        }
        (*static_cast<SaveAnswered*>(data))(std::move(path));
        // Comes after the callback has run: releasing the dialog can drop the handler and, with
        // it, the callback that data points to.
        g_object_unref(native);
      }),
      new SaveAnswered(std::move(answered)),
      [](gpointer data, GClosure*) { delete static_cast<SaveAnswered*>(data); }, G_CONNECT_DEFAULT);
  // Returns at once; the response handler runs later from the main loop.
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

Plugin dialog_plugin(std::shared_ptr<WritablePaths> writable) {
  Plugin plugin;
  plugin.name = "dialog";
  plugin.page_scripts.emplace_back(dialog_page_script());
  plugin.invoke = [writable](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    if (call.name != "save") return false;
    auto request = read_save_dialog_request(call.args);
    if (auto* refused = std::get_if<std::string>(&request)) {
      responder->respond(fail(*refused));
      return true;
    }
    // Captures by value, since it may run long after this handler's own variables are gone.
    auto answered = [writable, responder](std::optional<std::string> path) {
      responder->respond(save_dialog_answer(path, *writable));
    };
    if (auto stubbed = stubbed_answer()) {
      // Here the responder is answered before the handler returns, unlike with the real dialog.
      answered(std::move(*stubbed));
    } else {
      show_save_dialog(app.window("main"), std::get<SaveDialogRequest>(request), std::move(answered));
    }
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
