// The window's bridge: the page's messages taken as calls when they come from the app's own
// document with this process's key, and each answered only to the document that made it.

#include "framework/bridge_protocol.h"
#include "framework/window_parts_win32.h"

#include <atomic>
#include <memory>
#include <utility>

namespace balcora::framework {
namespace {

using platform::win32::wide;

// Answers one call through the web view's messages, on the window's thread, exactly once, and
// only to the document that made it: the web view posts to whatever document it shows.
class WebMessageResponder final : public Responder {
 public:
  WebMessageResponder(std::shared_ptr<WindowTasks> tasks, Json id)
      : tasks_(std::move(tasks)), id_(std::move(id)), document_(tasks_->document) {}
  ~WebMessageResponder() override { respond(fail("the command gave no answer")); }

  void respond(CommandResult result) override {
    if (answered_.exchange(true)) return;
    tasks_->post([tasks = tasks_.get(), document = document_, message = wide(bridge_answer_message(id_, result))](
                     ICoreWebView2* view) {
      if (view && tasks->document == document) view->PostWebMessageAsJson(message.c_str());
    });
  }

 private:
  std::shared_ptr<WindowTasks> tasks_;
  Json id_;
  std::uint64_t document_;
  std::atomic<bool> answered_{false};
};

}  // namespace

void WebViewWindow::receive(ICoreWebView2WebMessageReceivedEventArgs* args) {
  // This event carries the top document's messages only (a frame's go to its own frame object,
  // which the shell never listens to); the sender is judged by the document the web view names.
  WebViewText source;
  if (FAILED(args->get_Source(source.put())) || !in_app_origin(web_view_text(source), app_origin_text)) return;
  WebViewText json;
  if (FAILED(args->get_WebMessageAsJson(json.put()))) return;
  auto decoded = decode_bridge_message(web_view_text(json));
  if (auto* refusal = std::get_if<BridgeRefusal>(&decoded)) {
    // A message without an id cannot be answered: nothing waits for it.
    if (!refusal->id.is_null()) {
      std::make_shared<WebMessageResponder>(tasks_, refusal->id)->respond(framework::fail(refusal->text));
    }
    return;
  }
  auto& message = std::get<BridgeMessage>(decoded);
  if (message.id.is_null()) return;
  auto responder = std::make_shared<WebMessageResponder>(tasks_, message.id);
  if (message.key != setup_.bridge_key) {
    responder->respond(framework::fail(not_allowed_text(message.call.name)));
    return;
  }
  setup_.on_call(std::move(message.call), std::move(responder));
}

}  // namespace balcora::framework
