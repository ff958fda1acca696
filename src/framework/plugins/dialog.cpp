#include "framework/plugins/dialog.h"

namespace balcora::framework::plugins {

std::string_view dialog_page_script() {
  // alert returns at once; confirm answers a promise that is true exactly for "Ok".
  return R"JS((() => {
  window.alert = (message) => {
    window.__BALCORA__.invoke("plugin:dialog|message", { message: String(message) }).catch(() => {});
  };
  window.confirm = async (message) => {
    const answer = await window.__BALCORA__.invoke("plugin:dialog|message", { message: String(message), buttons: "OkCancel" });
    return answer === "Ok";
  };
})();
)JS";
}

CommandResult save_dialog_answer(const std::optional<std::string>& path, WritablePaths& writable) {
  if (!path) return ok(nullptr);
  if (!is_utf8(*path)) return fail(std::string(save_path_not_text));
  writable.allow(*path);
  return ok(*path);
}

}  // namespace balcora::framework::plugins
