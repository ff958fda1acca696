#include "framework/bridge_protocol.h"
#include "framework/gobject_ptr.h"
#include "framework/webview_gtk.h"

#include <atomic>
#include <memory>

namespace balcora::framework {
namespace {

// Answers one posted message. The answer is always delivered on the main thread, so a plug-in
// may respond from a worker thread.
class ScriptReplyResponder final : public Responder {
 public:
  ScriptReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}

  ~ScriptReplyResponder() override {
    if (!answered_.exchange(true)) deliver(fail("the command gave no answer"));
    release();
  }

  void respond(CommandResult result) override {
    if (answered_.exchange(true)) return;
    deliver(std::move(result));
  }

 private:
  struct Delivery {
    WebKitScriptMessageReply* reply;
    JSCContext* context;
    CommandResult result;
  };

  void deliver(CommandResult result) {
    auto* delivery = new Delivery{webkit_script_message_reply_ref(reply_), JSC_CONTEXT(g_object_ref(context_)),
                                  std::move(result)};
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* d = static_cast<Delivery*>(data);
          if (const auto* value = std::get_if<0>(&d->result)) {
            const std::string text = answer_json(*value);
            JSCValue* js = jsc_value_new_string(d->context, text.c_str());
            webkit_script_message_reply_return_value(d->reply, js);
            g_object_unref(js);
          } else {
            const std::string text = answer_text(std::get<1>(d->result).text);
            webkit_script_message_reply_return_error_message(d->reply, text.c_str());
          }
          return G_SOURCE_REMOVE;
        },
        delivery,
        [](gpointer data) {
          auto* d = static_cast<Delivery*>(data);
          webkit_script_message_reply_unref(d->reply);
          g_object_unref(d->context);
          delete d;
        });
  }

  void release() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  std::atomic<bool> answered_{false};
};

struct BridgeState {
  std::string key;
  BridgeCallback callback;
};

bool from_app_origin(WebKitWebView* view) {
  const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
  const std::string_view origin = app_origin;
  return uri && std::string_view(uri).substr(0, origin.size() + 1) == std::string(origin) + "/";
}

gboolean on_message(WebKitUserContentManager* manager, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer user_data) {
  auto* state = static_cast<BridgeState*>(user_data);
  auto responder = std::make_shared<ScriptReplyResponder>(reply, jsc_value_get_context(value));

  GCharPtr json(jsc_value_to_json(value, 0));
  auto decoded = decode_bridge_message(json ? json.get() : "");
  if (auto* refusal = std::get_if<BridgeRefusal>(&decoded)) {
    responder->respond(fail(refusal->text));
    return TRUE;
  }
  auto& message = std::get<BridgeMessage>(decoded);
  auto* view = static_cast<WebKitWebView*>(g_object_get_data(G_OBJECT(manager), "balcora-view"));
  // The handler lives in the bridge's world, which only our top frame has; the key and the view's
  // address are checked still, so a page that navigated elsewhere is refused too.
  if (message.key != state->key || !from_app_origin(view)) {
    responder->respond(fail(not_allowed_text(message.call.name)));
    return TRUE;
  }
  state->callback(view, std::move(message.call), responder);
  return TRUE;
}

}  // namespace

void attach_bridge(WebKitUserContentManager* manager, const std::string& key, const std::vector<std::string>& scripts,
                   BridgeCallback callback) {
  const std::string allow = std::string(app_origin) + "/*";
  const char* allow_list[] = {allow.c_str(), nullptr};
  const std::string world(bridge_world_name);
  // Top frame only: a frame inside our page, of whatever origin, gets neither script, and no
  // script of the bridge's world runs there, so its handler does not exist for that frame.
  auto add_script = [&](const std::string& source, const char* world_name) {
    constexpr auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
    constexpr auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
    // The page's own world has no name: it takes the plain constructor.
    WebKitUserScript* script =
        world_name ? webkit_user_script_new_for_world(source.c_str(), frames, time, world_name, allow_list, nullptr)
                   : webkit_user_script_new(source.c_str(), frames, time, allow_list, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
  };
  add_script(bridge_world_script(key), world.c_str());
  add_script(bridge_page_script(), nullptr);
  for (const auto& source : scripts) add_script(source, nullptr);

  auto* state = new BridgeState{key, std::move(callback)};
  g_object_set_data_full(G_OBJECT(manager), "balcora-bridge", state,
                         [](gpointer data) { delete static_cast<BridgeState*>(data); });
  const std::string signal = "script-message-with-reply-received::" + std::string(bridge_handler_name);
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), state);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, bridge_handler_name.data(),
                                                                          world.c_str());
}

}  // namespace balcora::framework
