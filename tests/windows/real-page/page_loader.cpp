// A stand-in for WebView2Loader.dll that carries what the shell does to a real page: Debian's
// Chromium, driven over its DevTools protocol by the real-page harness (harness.mjs), which this
// loader reaches on 127.0.0.1:<BALCORA_REAL_PAGE_PORT>, presenting <BALCORA_REAL_PAGE_TOKEN>. The shell's calls become the harness's
// operations (scripts at document creation, navigation, messages to the page, scripts to run) and
// what the page does comes back as the web view's events (resource requests answered by the
// shell's handler, messages with their sending document, navigations, new documents, new
// windows, failures). The harness may also have the shell's save dialog answered as a user would.
// Everything runs on the shell's window thread, from its message loop.

// Winsock before <windows.h>.
#include <winsock2.h>

#include "event_args.h"
#include "harness_link.h"
#include "save_dialog_answer.h"

#include "framework/plugins/url_scope.h"

#include <wincrypt.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace real_page {
namespace {

// How long the loader waits for the harness to take its connection: the harness listens before
// it starts the executable, so this is a way out, not a wait anyone sees.
constexpr DWORD connect_limit_ms = 60000;
// How long the loader looks for a save dialog the harness wants answered, and how often.
constexpr ULONGLONG save_dialog_limit_ms = 60000;
// With the limit above this allows about 1200 looks at most.
constexpr UINT save_dialog_poll_ms = 50;

// CryptBinaryToStringA is called twice, first for the size and then for the text. An empty result
// stands for empty input and for a failed conversion alike.
std::string base64(const std::string& bytes) {
  if (bytes.empty()) return {};
  const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
  // Without NOCRLF the text would be broken into lines.
  const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
  DWORD size = 0;
  if (!CryptBinaryToStringA(data, static_cast<DWORD>(bytes.size()), flags, nullptr, &size)) return {};
  // This size counts the terminating null: the three bytes abc need 5.
  std::string text(size, '\0');
  if (!CryptBinaryToStringA(data, static_cast<DWORD>(bytes.size()), flags, text.data(), &size)) return {};
  // The second call sets size without the terminator, so abc ends as the 4 characters YWJj.
  text.resize(size);
  return text;
}

// The reverse of base64, with the same two calls. Text that cannot be decoded gives an empty
// string, so a caller cannot tell it from an empty body.
std::string unbase64(const std::string& text) {
  if (text.empty()) return {};
  DWORD size = 0;
  if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &size,
                            nullptr, nullptr)) {
    return {};
  }
  std::string bytes(size, '\0');
  if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64,
                            reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr)) {
    return {};
  }
  // Cuts the buffer to the count that was really written.
  bytes.resize(size);
  return bytes;
}

// Maps the resource type names of the DevTools protocol to the web view's contexts. A name not in
// the table, such as Prefetch, becomes OTHER. The names must match exactly, case included.
COREWEBVIEW2_WEB_RESOURCE_CONTEXT context_of(const std::string& resource_type) {
  static const std::map<std::string, COREWEBVIEW2_WEB_RESOURCE_CONTEXT> contexts{
      {"Document", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT},
      {"Stylesheet", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_STYLESHEET},
      {"Image", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE},
      {"Media", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MEDIA},
      {"Font", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FONT},
      {"Script", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT},
      {"XHR", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_XML_HTTP_REQUEST},
      {"Fetch", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH},
      {"TextTrack", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_TEXT_TRACK},
      {"EventSource", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_EVENT_SOURCE},
      {"WebSocket", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_WEBSOCKET},
      {"Manifest", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_MANIFEST},
      {"SignedExchange", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SIGNED_EXCHANGE},
      {"Ping", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_PING},
      {"CSPViolationReport", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_CSP_VIOLATION_REPORT},
  };
  const auto found = contexts.find(resource_type);
  return found == contexts.end() ? COREWEBVIEW2_WEB_RESOURCE_CONTEXT_OTHER : found->second;
}

// A missing key and a value that is not a string both give an empty string, so callers need no
// checks of their own.
std::string text_of(const Json& message, const char* key) {
  const auto found = message.find(key);
  return found != message.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The handlers registered for one event, in the order they were added. The list holds one
// reference for each entry, taken in add and dropped in remove or the destructor. It has no lock,
// because it is used on the window thread alone.
template <typename Handler>
class Handlers {
 public:
  Handlers() = default;
  Handlers(const Handlers&) = delete;
  Handlers& operator=(const Handlers&) = delete;
  ~Handlers() {
    for (auto& entry : list_) entry.second->Release();
  }
  HRESULT add(Handler* handler, EventRegistrationToken* token) {
    if (handler == nullptr || token == nullptr) return E_POINTER;
    handler->AddRef();
    // Tokens count up from 1 and are not reused, so an old token cannot remove a later handler.
    token->value = ++next_;
    list_.emplace_back(token->value, handler);
    return S_OK;
  }
  HRESULT remove(EventRegistrationToken token) {
    for (auto it = list_.begin(); it != list_.end(); ++it) {
      if (it->first != token.value) continue;
      it->second->Release();
      list_.erase(it);
      return S_OK;
    }
    // An unknown token, or one removed before, is not an error.
    return S_OK;
  }
  // A handler may remove itself while it runs: each is held for its call.
  template <typename... Arguments>
  void invoke(Arguments... arguments) {
    // The copy keeps the loop valid while handlers change list_. References are taken for the
    // whole copy before the first call, so a handler that removes a later one does not destroy it:
    // that one is still called this time. A handler added during the round is first called for the
    // next event.
    auto copy = list_;
    for (auto& entry : copy) entry.second->AddRef();
    for (auto& entry : copy) {
      entry.second->Invoke(arguments...);
      entry.second->Release();
    }
  }

 private:
  std::vector<std::pair<__int64, Handler*>> list_;
  __int64 next_ = 0;
};

class WebView;

// The line to the harness and the one web view it serves, shared by the environment and the view.
struct Session {
  // The session owns the link, so callbacks stored in the link must not own the session, or
  // neither would ever be freed.
  std::unique_ptr<HarnessLink> link;
  // Not owned: the view sets it in its constructor and clears it in its destructor. While it is
  // null, messages about the page are dropped.
  WebView* view = nullptr;
  // The shell's window, known once a controller is asked for. It receives WM_CLOSE when the
  // harness ends the run, and the save dialog's answer is given with it.
  HWND parent = nullptr;
};

// Keeps no values, so get_Settings can return a new object at each call and nothing is lost.
class Settings final : public Object<ICoreWebView2SettingsStub, ICoreWebView2Settings> {
 public:
  // Taken as the web view takes them; Chromium's own defaults stay.
  HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL) override { return S_OK; }
};

// Joins the shell's calls to the harness's messages. Calls become operations through send and
// return at once; results and events come back later through arrived, which raises them on the
// registered handlers. Ids tie a reply to its call, and the shell's decisions to the harness's
// questions.
class WebView final : public Object<ICoreWebView2Stub, ICoreWebView2> {
 public:
  explicit WebView(std::shared_ptr<Session> session) : session_(std::move(session)) { session_->view = this; }
  ~WebView() override {
    // Cleared just when it still points here, so a newer view's entry would survive.
    if (session_->view == this) session_->view = nullptr;
    // Handlers still waiting for a result are released without being called.
    for (auto& entry : added_) entry.second->Release();
    for (auto& entry : executed_) entry.second->Release();
  }

  HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) override {
    *settings = new Settings();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override {
    // Kept on this side: the harness is not told of filters, and request checks them for each
    // request it reports.
    filters_.emplace_back(narrow(uri), context);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override {
    const std::pair<std::string, COREWEBVIEW2_WEB_RESOURCE_CONTEXT> filter(narrow(uri), context);
    // Pattern text and context must both equal those added. Equal entries go together, so one
    // removal undoes two identical additions.
    std::erase(filters_, filter);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                                                     EventRegistrationToken* token) override {
    return requested_.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(EventRegistrationToken token) override {
    return requested_.remove(token);
  }
  HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                                   EventRegistrationToken* token) override {
    return received_.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken token) override {
    return received_.remove(token);
  }
  HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                                   EventRegistrationToken* token) override {
    return navigating_.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventRegistrationToken token) override {
    return navigating_.remove(token);
  }
  HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                                        EventRegistrationToken* token) override {
    return frame_navigating_.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE remove_FrameNavigationStarting(EventRegistrationToken token) override {
    return frame_navigating_.remove(token);
  }
  HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* handler,
                                                   EventRegistrationToken* token) override {
    return new_window_.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(EventRegistrationToken token) override {
    return new_window_.remove(token);
  }
  HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* handler,
                                              EventRegistrationToken* token) override {
    return failed_.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken token) override { return failed_.remove(token); }
  HRESULT STDMETHODCALLTYPE add_SourceChanged(ICoreWebView2SourceChangedEventHandler* handler,
                                              EventRegistrationToken* token) override {
    return source_changed_.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken token) override {
    return source_changed_.remove(token);
  }
  HRESULT STDMETHODCALLTYPE add_ContentLoading(ICoreWebView2ContentLoadingEventHandler* handler,
                                               EventRegistrationToken* token) override {
    return content_loading_.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken token) override {
    return content_loading_.remove(token);
  }

  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) override {
    const long long id = ++calls_;
    // The handler is stored before the operation is sent, and its reference is held until
    // script-added brings the same id. Without a handler the script is still sent, and complete
    // then finds no entry for the reply.
    if (handler) {
      handler->AddRef();
      added_[id] = handler;
    }
    send({{"op", "add-script"}, {"id", id}, {"source", narrow(script)}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) override {
    // Takes the identifier that the script-added reply delivered, not the number used for the
    // call.
    send({{"op", "remove-script"}, {"identifier", narrow(id)}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
    // S_OK means that the operation was handed on, not that the page moved; get_Source changes
    // when source-changed arrives.
    send({{"op", "navigate"}, {"url", narrow(uri)}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reload() override {
    send({{"op", "reload"}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override {
    *uri = co_text(source_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override {
    // The JSON travels as text inside the message, not as a nested value.
    send({{"op", "post-message"}, {"json", narrow(json)}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR text) override {
    // Quoted as a JSON string so that both kinds of message use one operation: hi is sent as "hi",
    // with the quotes part of the text.
    send({{"op", "post-message"}, {"json", Json(narrow(text)).dump()}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR script, ICoreWebView2ExecuteScriptCompletedHandler* handler) override {
    // Ids come from the same counter as those of AddScriptToExecuteOnDocumentCreated.
    const long long id = ++calls_;
    if (handler) {
      handler->AddRef();
      executed_[id] = handler;
    }
    send({{"op", "execute-script"}, {"id", id}, {"script", narrow(script)}});
    return S_OK;
  }

  // One message of the harness about the page.
  void arrived(const Json& message) {
    // An event name not listed below is ignored.
    const std::string event = text_of(message, "ev");
    if (event == "request") {
      request(message);
    } else if (event == "message") {
      // The creation reference covers the handlers' calls and is released after them, so a handler
      // that wants the arguments for longer must add its own. The other events below follow the
      // same pattern.
      auto* args = new MessageArgs(text_of(message, "source"), text_of(message, "json"));
      received_.invoke(static_cast<ICoreWebView2*>(this), static_cast<ICoreWebView2WebMessageReceivedEventArgs*>(args));
      args->Release();
    } else if (event == "source-changed") {
      // Updated before the handlers run, so get_Source called inside one gives the new address.
      source_ = text_of(message, "url");
      auto* args = new SourceChangedArgs(message.value("newDocument", true));
      source_changed_.invoke(static_cast<ICoreWebView2*>(this), static_cast<ICoreWebView2SourceChangedEventArgs*>(args));
      args->Release();
      // A message without newDocument counts as a new document, here and in the arguments above.
      if (message.value("newDocument", true)) content_loading();
    } else if (event == "save-dialog") {
      // No path: Cancel.
      std::optional<std::string> path;
      if (const auto found = message.find("path"); found != message.end() && found->is_string()) path = found->get<std::string>();
      // The limit becomes a fixed point in time, so repeated looks do not extend it.
      save_dialog(message.value("id", 0LL), std::move(path), GetTickCount64() + save_dialog_limit_ms);
    } else if (event == "navigation-starting") {
      navigation(message);
    } else if (event == "new-window") {
      new_window(message);
    } else if (event == "process-failed") {
      auto* args = new ProcessFailedArgs(static_cast<COREWEBVIEW2_PROCESS_FAILED_KIND>(message.value("kind", 1)));
      failed_.invoke(static_cast<ICoreWebView2*>(this), static_cast<ICoreWebView2ProcessFailedEventArgs*>(args));
      args->Release();
    } else if (event == "script-added") {
      complete(added_, message.value("id", 0LL), S_OK, text_of(message, "identifier"));
    } else if (event == "script-done") {
      // A script that failed, or a reply without ok, completes with E_FAIL and the text null.
      const bool ok = message.value("ok", false);
      complete(executed_, message.value("id", 0LL), ok ? S_OK : E_FAIL, ok ? text_of(message, "json") : "null");
    }
  }

 private:
  void send(const Json& message) {
    if (session_->link) session_->link->send(message);
  }

  void content_loading() {
    auto* args = new ContentLoadingArgs(++documents_);
    content_loading_.invoke(static_cast<ICoreWebView2*>(this), static_cast<ICoreWebView2ContentLoadingEventArgs*>(args));
    args->Release();
  }

  // Answers the shell's save dialog once it shows (it may still be on its way), and tells the
  // harness what the dialog showed; {"shown": false} when none came within the limit.
  void save_dialog(long long id, std::optional<std::string> path, ULONGLONG deadline) {
    // Looked for before the deadline is checked, so there is at least one look.
    if (HWND dialog = shown_save_dialog()) {
      const SaveDialogSeen seen = answer_save_dialog(dialog, session_->parent, path);
      send({{"op", "save-dialog-answered"}, {"id", id}, {"shown", true}, {"title", seen.title}, {"name", seen.name},
            {"type", seen.type}, {"ownedByWindow", seen.owned_by_window}});
      return;
    }
    if (GetTickCount64() >= deadline) {
      send({{"op", "save-dialog-answered"}, {"id", id}, {"shown", false}});
      return;
    }
    // The waiting task sits in the link's timers, and the link belongs to the session. A shared
    // pointer here would keep the session alive through itself.
    std::weak_ptr<Session> session = session_;
    // A timer instead of a sleep: the dialog runs on this same thread, which must keep handling
    // messages for it to appear and be found.
    session_->link->run_later(save_dialog_poll_ms, [session, id, path, deadline] {
      // If the session or the view is gone by then, the search ends without a report.
      if (auto alive = session.lock(); alive && alive->view) alive->view->save_dialog(id, path, deadline);
    });
  }

  // Finishes one waiting call with its result. The map's reference passes to this function, which
  // releases it after the call. An id with no entry is ignored, as when the shell gave no handler
  // or a reply comes twice.
  template <typename Handler>
  void complete(std::map<long long, Handler*>& waiting, long long id, HRESULT result, const std::string& text) {
    const auto found = waiting.find(id);
    if (found == waiting.end()) return;
    Handler* handler = found->second;
    // Erased before Invoke, because the handler may start another script and so change the map.
    waiting.erase(found);
    // The wide text is a temporary that lasts for this call; a handler must copy what it wants to
    // keep.
    handler->Invoke(result, wide(text).c_str());
    handler->Release();
  }

  // One match is enough. Both parts of a filter must fit: one for images does not catch a script,
  // even where its pattern matches the address.
  bool filtered(const std::string& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) const {
    for (const auto& [pattern, wanted] : filters_) {
      if ((wanted == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL || wanted == context) && balcora::framework::plugins::url_matches_pattern(uri, pattern)) return true;
    }
    return false;
  }

  // A request of the page: the shell's handlers answer it, now or through their deferral.
  void request(const Json& message) {
    const long long id = message.value("id", 0LL);
    const std::string uri = text_of(message, "url");
    const auto context = context_of(text_of(message, "resourceType"));
    // No filter asks for this request, so the harness is told at once that the shell does not
    // answer it, and no handler runs.
    if (!filtered(uri, context)) {
      send({{"op", "response"}, {"id", id}, {"handled", false}});
      return;
    }
    HeaderList headers;
    if (const auto found = message.find("headers"); found != message.end() && found->is_array()) {
      for (const auto& pair : *found) {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
          headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
      }
    }
    // An empty string is a body of zero bytes; a missing or null body is none.
    const bool has_body = message.contains("body") && message["body"].is_string();
    auto* request = new Request(uri, text_of(message, "method"), std::move(headers),
                                has_body ? unbase64(message["body"].get<std::string>()) : std::string(), has_body);
    // The callback needs the arguments, yet must be given to their constructor. The holder breaks
    // that circle: it starts null and is filled just below, before a handler can run. It counts no
    // reference, so the arguments do not keep themselves alive.
    auto holder = std::make_shared<RequestedArgs*>(nullptr);
    // A deferral may be completed after the session is gone, so the callback must not assume one.
    std::weak_ptr<Session> session = session_;
    auto* args = new RequestedArgs(request, context, [session, id, holder] {
      if (auto alive = session.lock(); alive && *holder) respond(*alive, id, **holder);
    });
    *holder = args;
    args->AddRef();  // held until answered, through a deferral or at once
    requested_.invoke(static_cast<ICoreWebView2*>(this), static_cast<ICoreWebView2WebResourceRequestedEventArgs*>(args));
    // A deferral completed inside a handler has already sent the answer, and deferred() is still
    // true, so no second one is sent. With a deferral still open, the answer waits for Complete.
    if (!args->deferred()) respond(*session_, id, *args);
    // Drops the creation reference. With an open deferral the reference added above keeps the
    // arguments alive.
    args->Release();
  }

  // Sends the answer and gives up the reference held for it, so it must run once per request, and
  // the caller may use args afterwards only with a reference of its own.
  static void respond(Session& session, long long id, RequestedArgs& args) {
    Json answer{{"op", "response"}, {"id", id}};
    // No response means the same answer as for an unfiltered request.
    if (Response* response = args.response()) {
      answer["handled"] = true;
      answer["status"] = response->status();
      answer["reason"] = response->reason();
      answer["headers"] = response->headers();
      // Base64, because a JSON string cannot carry arbitrary bytes.
      answer["body"] = base64(response->body());
    } else {
      answer["handled"] = false;
    }
    if (session.link) session.link->send(answer);
    args.Release();
  }

  void navigation(const Json& message) {
    const long long id = message.value("id", 0LL);
    // The harness's id serves as the NavigationId too.
    auto* args = new NavigationArgs(text_of(message, "url"), message.value("userInitiated", false),
                                    message.value("redirected", false), static_cast<UINT64>(id));
    // Frames and the top document have separate handler lists; a message without the frame flag is
    // for the top document.
    auto& handlers = message.value("frame", false) ? frame_navigating_ : navigating_;
    handlers.invoke(static_cast<ICoreWebView2*>(this), static_cast<ICoreWebView2NavigationStartingEventArgs*>(args));
    // Sent for each navigation, even with no handler registered, in which case cancel is false.
    send({{"op", "navigation-decision"}, {"id", id}, {"cancel", args->cancelled()}});
    args->Release();
  }

  void new_window(const Json& message) {
    const long long id = message.value("id", 0LL);
    // The same circle as in request, solved the same way.
    auto holder = std::make_shared<NewWindowArgs*>(nullptr);
    std::weak_ptr<Session> session = session_;
    // Called directly or through the deferral. Clearing the holder after the release makes a
    // second call do nothing.
    auto decide = [session, id, holder] {
      auto alive = session.lock();
      if (!alive || !*holder) return;
      // Read now and not when the handlers returned, so put_Handled still counts while a deferral
      // is open.
      if (alive->link) alive->link->send({{"op", "new-window-decision"}, {"id", id}, {"handled", (*holder)->handled()}});
      (*holder)->Release();
      *holder = nullptr;
    };
    auto* args = new NewWindowArgs(text_of(message, "url"), message.value("userInitiated", false), decide);
    *holder = args;
    args->AddRef();  // held until decided
    new_window_.invoke(static_cast<ICoreWebView2*>(this), static_cast<ICoreWebView2NewWindowRequestedEventArgs*>(args));
    if (!args->deferred()) decide();
    args->Release();
  }

  // Shared with the environment and the controller, so the link lives as long as one of them does.
  std::shared_ptr<Session> session_;
  std::string source_ = "about:blank";
  std::vector<std::pair<std::string, COREWEBVIEW2_WEB_RESOURCE_CONTEXT>> filters_;
  Handlers<ICoreWebView2WebResourceRequestedEventHandler> requested_;
  Handlers<ICoreWebView2WebMessageReceivedEventHandler> received_;
  Handlers<ICoreWebView2NavigationStartingEventHandler> navigating_;
  Handlers<ICoreWebView2NavigationStartingEventHandler> frame_navigating_;
  Handlers<ICoreWebView2NewWindowRequestedEventHandler> new_window_;
  Handlers<ICoreWebView2ProcessFailedEventHandler> failed_;
  Handlers<ICoreWebView2SourceChangedEventHandler> source_changed_;
  Handlers<ICoreWebView2ContentLoadingEventHandler> content_loading_;
  // Calls awaiting their reply, by id, each with one reference held on its handler.
  std::map<long long, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler*> added_;
  std::map<long long, ICoreWebView2ExecuteScriptCompletedHandler*> executed_;
  // One counter for both maps, so an id names a single call: a script added first gets 1, one
  // executed next gets 2.
  long long calls_ = 0;
  // Counts new documents for ContentLoading; it is separate from the ids of navigations.
  UINT64 documents_ = 0;
};

// Owns the view's first reference and drops it at its end. The shell can keep the view longer,
// since get_CoreWebView2 adds a reference.
class Controller final : public Object<ICoreWebView2ControllerStub, ICoreWebView2Controller> {
 public:
  explicit Controller(std::shared_ptr<Session> session) : session_(session), view_(new WebView(session)) {}
  ~Controller() override { view_->Release(); }
  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** view) override {
    view_->AddRef();
    *view = view_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override {
    // Just the size is sent: left 10 and right 810 give a width of 800, wherever the window
    // stands.
    const long width = bounds.right - bounds.left;
    const long height = bounds.bottom - bounds.top;
    // An empty area, as a minimised window may have, is not passed on, so the page keeps its last
    // size.
    if (session_->link && width > 0 && height > 0) {
      session_->link->send({{"op", "bounds"}, {"width", width}, {"height", height}});
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close() override {
    // Tells the harness and nothing more; the session ends when the last object sharing it is
    // released.
    if (session_->link) session_->link->send({{"op", "closed"}});
    return S_OK;
  }

 private:
  std::shared_ptr<Session> session_;
  WebView* view_;
};

class Environment final : public Object<ICoreWebView2EnvironmentStub, ICoreWebView2Environment> {
 public:
  explicit Environment(std::shared_ptr<Session> session) : session_(std::move(session)) {}
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override {
    if (handler == nullptr) return E_POINTER;
    // Set before the task is queued, so closing already works while the controller is still to
    // come.
    session_->parent = parent;
    handler->AddRef();
    std::shared_ptr<Session> session = session_;
    // The task holds the session and a reference on the handler, because the shell may release the
    // environment and its handler before the message loop gets there.
    session_->link->run_soon([session, handler] {
      auto* controller = new Controller(session);
      handler->Invoke(S_OK, controller);
      // The handler must have added a reference to keep the controller; otherwise it and its view
      // end here.
      controller->Release();
      handler->Release();
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                                      ICoreWebView2WebResourceResponse** response) override {
    *response = new Response(content, status, narrow(reason), narrow(headers));
    return S_OK;
  }

 private:
  std::shared_ptr<Session> session_;
};

// An unset variable and one too long for the buffer both give an empty string; 255 characters is
// the most that fits.
std::string environment_text(const wchar_t* name) {
  wchar_t value[256] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 256);
  // On success the length leaves out the terminator. For a longer value it is the size needed, 256
  // or more, and the buffer is not used.
  return length > 0 && length < 256 ? narrow(value) : std::string();
}

unsigned short harness_port() {
  const long port = std::strtol(environment_text(L"BALCORA_REAL_PAGE_PORT").c_str(), nullptr, 10);
  // Zero means no usable port: an unset variable, abc and 70000 all give 0, while 8123 gives 8123.
  return port > 0 && port < 65536 ? static_cast<unsigned short>(port) : 0;
}

}  // namespace
}  // namespace real_page

// The entry point the shell calls in place of the real loader's. It reads the port, connects,
// sends hello and then queues the completion, so the handler gets its environment after this call
// has returned S_OK. A missing port or a failed connection returns E_FAIL with a line on stderr,
// and the handler is not called.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR, PCWSTR data_folder, ICoreWebView2EnvironmentOptions* options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  using namespace real_page;
  if (handler == nullptr) return E_POINTER;
  const unsigned short port = harness_port();
  if (port == 0) {
    std::fprintf(stderr, "real-page loader: BALCORA_REAL_PAGE_PORT names no port\n");
    return E_FAIL;
  }
  auto session = std::make_shared<Session>();
  std::string error;
  // The link keeps its callback for life and the session owns the link, so a shared pointer in the
  // callback would be a cycle. The plain pointer is enough because the callback ends with the
  // link.
  Session* raw = session.get();
  // Blocks the calling thread until the harness accepts or the limit passes.
  session->link = HarnessLink::connect(
      port, connect_limit_ms,
      [raw](const Json& message) {
        // Handled here and not in the view, so the window can be closed even when there is no
        // view.
        if (text_of(message, "ev") == "close" || text_of(message, "ev") == "link-closed") {
          // The harness is done (or gone): the window closes as its user would close it.
          if (raw->parent) PostMessageW(raw->parent, WM_CLOSE, 0, 0);
          return;
        }
        // Looked up for each message, since the view comes later than the link and may go earlier.
        if (raw->view) raw->view->arrived(message);
      },
      error);
  if (!session->link) {
    std::fprintf(stderr, "real-page loader: %s\n", error.c_str());
    return E_FAIL;
  }
  std::string language;
  if (options) {
    LPWSTR value = nullptr;
    if (SUCCEEDED(options->get_Language(&value)) && value) language = narrow(value);
    // Freed even after a failure; CoTaskMemFree accepts null.
    CoTaskMemFree(value);
  }
  // First, with the token the harness gave this run: it takes no other connection.
  session->link->send({{"op", "hello"}, {"token", environment_text(L"BALCORA_REAL_PAGE_TOKEN")},
                       {"process", GetCurrentProcessId()}, {"language", language}, {"dataFolder", narrow(data_folder)}});
  handler->AddRef();
  // The task's shared pointer keeps the session, and with it the link, alive after this function
  // returns. Once the task has run, that falls to the environment and what is made from it.
  session->link->run_soon([session, handler] {
    auto* environment = new Environment(session);
    handler->Invoke(S_OK, environment);
    environment->Release();
    handler->Release();
  });
  return S_OK;
}
