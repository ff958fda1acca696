// A stand-in for WebView2Loader.dll, for the shell's tests: no browser behind it, just the
// environment, controller and web view calls that the shell makes, with the SDK's own
// interfaces. It records what the shell registers, then plays a plan of requests, messages and
// window moves against the shell's handlers and window, records the answers, and closes the window.
//   BALCORA_STANDIN_PLAN    a file of lines, tab-separated (the n-th start of a process in the
//                           same record folder plays <plan>.<n> when that file exists):
//                             request <uri>                        (a GET)
//                             post <uri> <key> <body>              (a raw call: the key header, "-" for
//                                                                   none, and the body's bytes)
//                             post-path <uri> <path> <body>        (a raw call with the key and the
//                                                                   header Path: the URL-encoded path)
//                             save-dialog <path>  (the next save dialog of the shell gets <path> typed
//                                                  as its file name and Save pressed; "-" presses Cancel)
//                             message <source uri> <json>
//                             navigation <uri> user|script [frame]   (a navigation the page starts;
//                                                                   allowed at the top, a new document)
//                             new-window <uri>                      (a new window the page asks for)
//                             (@KEY@ in a key or message: the key of the bridge's script)
//                             wait <count>      (pause the plan until that many answers came)
//                             answers <count>   (wait for that many answers before closing)
//                             place <x y width height>   (one field: moves the window, outer size)
//                             maximize | minimize
//                             placement        (records the window's normal rectangle and state)
//                             wait-forward <seconds>  (until the window is restored and in front)
//                             stay             (the window is not closed at the end)
//                             process-failed render|browser  (the renderer or the browser process
//                                              "ended": a new web view plays the steps after it)
//   BALCORA_STANDIN_RECORD  a folder: record.txt (one line per event, "navigation <n> allowed|cancelled",
//                           "new-window <n> handled|not handled" among them), request-<n>.body,
//                           script-<n>.js, answer-<n>.json
// Everything happens on the shell's thread, from thread timers, as the web view calls back.

#include "interface_stubs.h"
#include "windows/support/com_object.h"
#include "windows/support/com_stream.h"

#include <shlwapi.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// How long the plan waits for the shell's answers before it records what it has and closes.
constexpr ULONGLONG answer_limit_ms = 30000;

// The length -1 makes Windows count the terminating null, so "abc" gives size 4 and a string of 3
// characters. A size of 1 is an empty text and 0 a failed conversion; both return an empty string,
// as a null pointer does.
std::string narrow(const wchar_t* text) {
  if (text == nullptr) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

// The reverse of narrow, with the same count that includes the terminator. It reads through
// c_str(), so the text ends at the first null byte, and text that cannot be converted comes back
// empty.
std::wstring wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring out(static_cast<std::size_t>(size - 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
  return out;
}

// Hands a string out the way COM getters do: the caller owns the copy and frees it with
// CoTaskMemFree. The extra element is the terminator, so an empty text still gives a valid empty
// string; null comes back only when the allocation failed.
LPWSTR co_text(const std::string& text) {
  const std::wstring value = wide(text);
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((value.size() + 1) * sizeof(wchar_t)));
  if (copy) std::copy(value.c_str(), value.c_str() + value.size() + 1, copy);
  return copy;
}

std::string environment_text(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  // On success the call returns the length without the terminator, but for a value that does not
  // fit it returns the size needed. So 1 to 1023 is a whole value, while 0 and anything from 1024
  // up count as not set and give an empty string.
  return length > 0 && length < 1024 ? narrow(value) : std::string();
}

std::string record_folder() { return environment_text(L"BALCORA_STANDIN_RECORD"); }

void record(const std::string& line) {
  // The file is opened and closed for each line, so a line is written out before the next event
  // happens, even if the process ends soon after. Append mode lets later starts in the same folder
  // add to the same record, and binary mode keeps the line end a single "\n".
  std::ofstream out(record_folder() + "\\record.txt", std::ios::app | std::ios::binary);
  out << line << "\n";
}

void write_file(const std::string& name, const std::string& bytes) {
  // Without append mode an existing file is replaced. The numbers in the names are counted by each
  // web view from 1, so a later web view or process that uses the same folder writes over files
  // with the same number.
  std::ofstream out(record_folder() + "\\" + name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `task` soon on this thread, from its message loop, as the web view's callbacks come.
void later(std::function<void()> task) {
  struct Pending {
    std::function<void()> task;
  };
  // The table links a timer's id to its task, because the timer callback has no room for a
  // captured value. It is static so that the captureless lambda below can reach it, and has no
  // lock: it relies on every call coming from the one thread that runs the message loop.
  static std::vector<std::pair<UINT_PTR, std::unique_ptr<Pending>>> timers;
  auto pending = std::make_unique<Pending>(Pending{std::move(task)});
  // With no window, SetTimer makes up a new id and ignores the one passed. The callback runs only
  // when this thread dispatches messages, so the entry added after this call is in the table
  // before the timer can fire.
  const UINT_PTR id = SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
    // Windows timers repeat until they are killed, and each task must run once. Killing it before
    // the task also matters when the task starts a message loop of its own, which would otherwise
    // deliver the same timer again.
    KillTimer(nullptr, id);
    for (auto it = timers.begin(); it != timers.end(); ++it) {
      if (it->first != id) continue;
      // The task is taken out of the table before it runs, because it often calls later() again,
      // and that may move the table's storage and invalidate the iterator. For the same reason the
      // loop returns straight after the task.
      auto owned = std::move(it->second);
      timers.erase(it);
      owned->task();
      return;
    }
  });
  timers.emplace_back(id, std::move(pending));
}

using com_test::Object;

// Answers for every version of the settings the shell asks for, and records each setting that
// shapes the counter's web view.
class Settings final : public Object<ICoreWebView2Settings6Stub, ICoreWebView2Settings> {
 public:
  // The later settings interfaces each extend the one before, so one pointer to version 6 serves
  // for versions 2 to 6. IUnknown, the first version and a null out pointer fall through to the
  // base, which answers E_POINTER for null.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    for (const IID& version : {__uuidof(ICoreWebView2Settings2), __uuidof(ICoreWebView2Settings3),
                               __uuidof(ICoreWebView2Settings4), __uuidof(ICoreWebView2Settings5),
                               __uuidof(ICoreWebView2Settings6)}) {
      if (object != nullptr && IsEqualIID(riid, version)) {
        *object = static_cast<ICoreWebView2Settings6*>(this);
        AddRef();
        return S_OK;
      }
    }
    return Object::QueryInterface(riid, object);
  }
  HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL value) override { return setting("dev-tools", value); }
  // Accepted without a line in the record. Without these overrides the stub would answer
  // E_NOTIMPL, which the shell could take for a failed set-up.
  HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL value) override { return setting("status-bar", value); }
  HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL value) override { return setting("zoom-control", value); }
  HRESULT STDMETHODCALLTYPE put_IsGeneralAutofillEnabled(BOOL value) override { return setting("autofill", value); }
  HRESULT STDMETHODCALLTYPE put_IsPasswordAutosaveEnabled(BOOL value) override {
    return setting("password-autosave", value);
  }
  HRESULT STDMETHODCALLTYPE put_IsPinchZoomEnabled(BOOL value) override { return setting("pinch-zoom", value); }
  HRESULT STDMETHODCALLTYPE put_IsSwipeNavigationEnabled(BOOL value) override {
    return setting("swipe-navigation", value);
  }

 private:
  // Writes one line for each call, for example "setting dev-tools off", in the order in which the
  // shell makes the calls.
  static HRESULT setting(const char* name, BOOL value) {
    record(std::string("setting ") + name + (value ? " on" : " off"));
    return S_OK;
  }
};

// Keeps what the shell answered until the request is recorded. The stream is shared, not copied:
// its bytes are read only when body() is called, so a change to the stream before then shows in
// the recorded body.
class Response final : public Object<ICoreWebView2WebResourceResponseStub, ICoreWebView2WebResourceResponse> {
 public:
  Response(IStream* content, int status, std::string headers) : content_(content), status_(status), headers_(headers) {
    // The response needs its own reference, because the shell may release the stream as soon as
    // the response is made. A response without content is allowed and gives an empty body.
    if (content_) content_->AddRef();
  }
  ~Response() override {
    if (content_) content_->Release();
  }
  std::string body() const { return com_test::read_all(content_); }
  int status() const { return status_; }
  const std::string& headers() const { return headers_; }

 private:
  IStream* content_;
  int status_;
  std::string headers_;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Walks over its own copy of the headers, so it stays valid after the request and its header
// collection are released. The position runs from 0 to the number of headers, and that last value
// means the end.
class HeaderIterator final
    : public Object<ICoreWebView2HttpHeadersCollectionIteratorStub, ICoreWebView2HttpHeadersCollectionIterator> {
 public:
  explicit HeaderIterator(HeaderList headers) : headers_(std::move(headers)) {}
  HRESULT STDMETHODCALLTYPE GetCurrentHeader(LPWSTR* name, LPWSTR* value) override {
    if (at_ >= headers_.size()) return E_INVALIDARG;
    *name = co_text(headers_[at_].first);
    *value = co_text(headers_[at_].second);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HasCurrentHeader(BOOL* has) override {
    *has = at_ < headers_.size();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE MoveNext(BOOL* has) override {
    // The position stops at the end, however often this is called. With two headers, the first
    // call moves to 1 and reports TRUE, the second moves to 2 and reports FALSE, and further calls
    // stay at 2.
    if (at_ < headers_.size()) ++at_;
    *has = at_ < headers_.size();
    return S_OK;
  }

 private:
  HeaderList headers_;
  std::size_t at_ = 0;
};

class RequestHeaders final : public Object<ICoreWebView2HttpRequestHeadersStub, ICoreWebView2HttpRequestHeaders> {
 public:
  explicit RequestHeaders(HeaderList headers) : headers_(std::move(headers)) {}
  // Each call gives a new iterator that starts at the first header, so two readers do not disturb
  // each other. A new object starts with one reference, and that reference passes to the caller.
  HRESULT STDMETHODCALLTYPE GetIterator(ICoreWebView2HttpHeadersCollectionIterator** iterator) override {
    *iterator = new HeaderIterator(headers_);
    return S_OK;
  }

 private:
  HeaderList headers_;
};

// One request as the plan describes it. The text getters hand out fresh copies that the caller
// frees, and the object getters hand out a new reference that the caller releases.
class Request final : public Object<ICoreWebView2WebResourceRequestStub, ICoreWebView2WebResourceRequest> {
 public:
  Request(std::string uri, std::string method, HeaderList headers, std::string body)
      : uri_(std::move(uri)), method_(std::move(method)), headers_(std::move(headers)), body_(std::move(body)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override {
    *uri = co_text(uri_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) override {
    *method = co_text(method_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders** headers) override {
    *headers = new RequestHeaders(headers_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Content(IStream** content) override {
    // A GET has no body, as in the web view.
    *content = method_ == "GET" ? nullptr
                                : SHCreateMemStream(reinterpret_cast<const BYTE*>(body_.data()),
                                                    static_cast<UINT>(body_.size()));
    return S_OK;
  }

 private:
  std::string uri_;
  std::string method_;
  HeaderList headers_;
  std::string body_;
};

// Runs its callback when the shell finishes a request that it chose to answer later. The callback
// runs at most once, since a second one would record the request twice and count it off twice.
class Deferral final : public Object<ICoreWebView2DeferralStub, ICoreWebView2Deferral> {
 public:
  explicit Deferral(std::function<void()> on_complete) : on_complete_(std::move(on_complete)) {}
  HRESULT STDMETHODCALLTYPE Complete() override {
    if (!on_complete_) return E_UNEXPECTED;
    // The callback is moved out and the member cleared before it runs, so a call to Complete from
    // inside it gets E_UNEXPECTED. The explicit null is needed because a moved-from std::function
    // is not guaranteed to be empty.
    auto done = std::move(on_complete_);
    on_complete_ = nullptr;
    done();
    return S_OK;
  }

 private:
  std::function<void()> on_complete_;
};

// Carries one request through the shell's handlers and collects the response. It takes over the
// creator's reference to the request: the constructor adds none, yet the destructor releases one.
class RequestedArgs final
    : public Object<ICoreWebView2WebResourceRequestedEventArgsStub, ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  RequestedArgs(Request* request, std::function<void()> on_deferred_complete)
      : request_(request), on_deferred_complete_(std::move(on_deferred_complete)) {}
  ~RequestedArgs() override {
    request_->Release();
    if (response_) response_->Release();
  }
  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override {
    request_->AddRef();
    *request = request_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) override {
    // The new response is referenced before the old one is released, so setting the same response
    // again cannot destroy it in between. Null clears a response set earlier, and the request then
    // counts as unanswered.
    if (response) response->AddRef();
    if (response_) response_->Release();
    response_ = response;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) override {
    *context = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override {
    // One request has one completion, so a second deferral is refused. The flag stays set after
    // Complete, which tells raise_request that the callback does the recording and not
    // raise_request itself.
    if (deferred_) return E_UNEXPECTED;
    deferred_ = true;
    *deferral = new Deferral(on_deferred_complete_);
    return S_OK;
  }
  // Only our own responses are ever put here.
  Response* response() const { return static_cast<Response*>(response_); }
  bool deferred() const { return deferred_; }

 private:
  Request* request_;
  std::function<void()> on_deferred_complete_;
  bool deferred_ = false;
  ICoreWebView2WebResourceResponse* response_ = nullptr;
};

// The source comes from the plan and not from the page last navigated to, so a plan can play a
// message from any address and show whether the shell takes it.
class MessageArgs final
    : public Object<ICoreWebView2WebMessageReceivedEventArgsStub, ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  MessageArgs(std::string source, std::string json) : source_(std::move(source)), json_(std::move(json)) {}
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* source) override {
    *source = co_text(source_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* json) override {
    *json = co_text(json_);
    return S_OK;
  }

 private:
  std::string source_;
  std::string json_;
};

// Lets the handlers decide about a navigation. Nothing is cancelled at first; when several
// handlers set the value the last one counts, and navigate_from_page reads it after all of them
// have run.
class NavigationArgs final
    : public Object<ICoreWebView2NavigationStartingEventArgsStub, ICoreWebView2NavigationStartingEventArgs> {
 public:
  NavigationArgs(std::string uri, bool user) : uri_(std::move(uri)), user_(user) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override {
    *uri = co_text(uri_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* user) override {
    *user = user_ ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* redirected) override {
    *redirected = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) override {
    *cancel = cancel_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override {
    cancel_ = cancel;
    return S_OK;
  }
  bool cancelled() const { return cancel_ == TRUE; }

 private:
  std::string uri_;
  bool user_;
  BOOL cancel_ = FALSE;
};

// The handled flag starts as FALSE, so a request that the shell leaves alone is recorded as "not
// handled". The request is always reported as the user's own; the plan has no field for that.
class NewWindowArgs final
    : public Object<ICoreWebView2NewWindowRequestedEventArgsStub, ICoreWebView2NewWindowRequestedEventArgs> {
 public:
  explicit NewWindowArgs(std::string uri) : uri_(std::move(uri)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override {
    *uri = co_text(uri_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override {
    handled_ = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) override {
    *handled = handled_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* user) override {
    *user = TRUE;
    return S_OK;
  }
  bool handled() const { return handled_ == TRUE; }

 private:
  std::string uri_;
  BOOL handled_ = FALSE;
};

// Has no answers of its own: the event only tells the shell that a document begins, and a getter
// called on it gets the stub's E_NOTIMPL.
class ContentLoadingArgs final
    : public Object<ICoreWebView2ContentLoadingEventArgsStub, ICoreWebView2ContentLoadingEventArgs> {};
class ProcessFailedArgs final
    : public Object<ICoreWebView2ProcessFailedEventArgsStub, ICoreWebView2ProcessFailedEventArgs> {
 public:
  explicit ProcessFailedArgs(COREWEBVIEW2_PROCESS_FAILED_KIND kind) : kind_(kind) {}
  HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) override {
    *kind = kind_;
    return S_OK;
  }

 private:
  COREWEBVIEW2_PROCESS_FAILED_KIND kind_;
};

// Where the web view made after a browser process "ended" takes the plan up.
std::size_t plan_resumes_at = 0;

// One line of the plan: the step's name and up to three fields. What the fields mean depends on
// the step, and fields that the line does not have are empty.
struct PlanStep {
  std::string kind;
  std::string first;
  std::string second;
  std::string third;
};

// This start's number among the processes that record into the same folder, from 1.
int start_number() {
  // The static makes the count run once per process, however often the number is asked for. The
  // first process finds no file, keeps 0 and writes 1; the next one reads 1 and writes 2. The
  // processes must start one after the other, as nothing locks the file.
  static const int number = [] {
    int before = 0;
    std::ifstream in(record_folder() + "\\starts", std::ios::binary);
    in >> before;
    std::ofstream(record_folder() + "\\starts", std::ios::binary | std::ios::trunc) << before + 1;
    return before + 1;
  }();
  return number;
}

// Reads the whole plan at once. If neither file opens there are no steps, so the web view goes
// straight to the final wait and closes the window.
std::vector<PlanStep> read_plan() {
  std::vector<PlanStep> steps;
  const std::string plan = environment_text(L"BALCORA_STANDIN_PLAN");
  std::ifstream own(plan + "." + std::to_string(start_number()), std::ios::binary);
  std::ifstream shared(plan, std::ios::binary);
  // The process's own plan wins over the shared one: the second start with plan.txt plays
  // plan.txt.2 if that file opens, and plan.txt otherwise. The cast gives both branches one type,
  // so that the choice yields a reference.
  std::istream& in = own.is_open() ? static_cast<std::istream&>(own) : shared;
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary mode, so a Windows line end leaves a "\r" that would otherwise
    // become part of the last field, such as a body or a path.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    // Fills up short lines and cuts long ones, so the four reads below are always in range.
    // "wait", tab, "3" becomes "wait", "3", "", "". A body with a tab in it ends at that tab, as
    // the rest is a fifth field.
    fields.resize(4);
    steps.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  return steps;
}

// Keeps the shell's handlers, and plays the plan against them once Navigate is called. Steps run
// one after another inside play(); a step that has to wait returns to the message loop and goes on
// from a timer. Each such timer task holds a reference, so the web view outlives a controller that
// the shell releases meanwhile.
class WebView final : public Object<ICoreWebView2Stub, ICoreWebView2> {
 public:
  explicit WebView(HWND parent) : parent_(parent) {}
  // Gives back the reference taken when each handler was added. A new list of handlers needs its
  // own loop here.
  ~WebView() override {
    for (auto* handler : requested_) handler->Release();
    for (auto* handler : received_) handler->Release();
    for (auto* handler : starting_) handler->Release();
    for (auto* handler : frame_starting_) handler->Release();
    for (auto* handler : loading_) handler->Release();
    for (auto* handler : new_window_) handler->Release();
    for (auto* handler : failed_) handler->Release();
  }

  HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) override {
    *settings = new Settings();
    return S_OK;
  }
  // The filter is recorded but not applied: raise_request gives every request to all the handlers,
  // whatever its address.
  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT) override {
    record("filter " + narrow(uri));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                                                     EventRegistrationToken* token) override {
    handler->AddRef();
    requested_.push_back(handler);
    // The token is the handler's place in its list, counted from 1, so that 0 is not given out.
    // Handlers are kept until the web view is destroyed.
    token->value = static_cast<__int64>(requested_.size());
    record("handler resource-requested");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                                   EventRegistrationToken* token) override {
    handler->AddRef();
    received_.push_back(handler);
    token->value = static_cast<__int64>(received_.size());
    record("handler message-received");
    return S_OK;
  }
  // The navigation handlers are kept, not recorded: the set-up record stays as it was.
  HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                                   EventRegistrationToken* token) override {
    return keep(starting_, handler, token);
  }
  HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                                        EventRegistrationToken* token) override {
    return keep(frame_starting_, handler, token);
  }
  HRESULT STDMETHODCALLTYPE add_ContentLoading(ICoreWebView2ContentLoadingEventHandler* handler,
                                               EventRegistrationToken* token) override {
    return keep(loading_, handler, token);
  }
  HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* handler,
                                                   EventRegistrationToken* token) override {
    return keep(new_window_, handler, token);
  }
  HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* handler,
                                              EventRegistrationToken* token) override {
    handler->AddRef();
    failed_.push_back(handler);
    token->value = static_cast<__int64>(failed_.size());
    return S_OK;
  }
  // Only recorded. No document begins and the plan does not start again, so the steps after it run
  // as if the page had stayed.
  HRESULT STDMETHODCALLTYPE Reload() override {
    record("reload");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) override {
    const int number = ++scripts_;
    const std::string text = narrow(script);
    write_file("script-" + std::to_string(number) + ".js", text);
    // The bridge's script carries this process's key, which the plan's messages may use.
    const std::string marker = "const key = \"";
    // The first script with the marker sets the key, and later ones leave it alone. The key runs
    // from the end of the marker to the next quote: in a script that starts with const key = "ab"
    // the marker takes 13 characters and the quote is at 15, so 15 - 0 - 13 gives a length of 2.
    if (const auto at = text.find(marker); at != std::string::npos && key_.empty()) {
      key_ = text.substr(at + marker.size(), text.find('"', at + marker.size()) - at - marker.size());
    }
    record("script " + std::to_string(number));
    // The handler is called after this method has returned, so it needs a reference of its own
    // until then. The shell may also pass no handler, and then the task does nothing.
    if (handler) handler->AddRef();
    later([handler, number] {
      if (!handler) return;
      const std::wstring id = L"script-" + std::to_wstring(number);
      handler->Invoke(S_OK, id.c_str());
      handler->Release();
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
    source_ = narrow(uri);
    record("navigate " + source_);
    // The event for the new document comes during the call, while the plan starts from the message
    // loop afterwards. The shell can therefore finish its own set-up after Navigate before the
    // first step reaches a handler.
    new_document();
    AddRef();
    later([this] {
      steps_ = read_plan();
      // This is 0 until a browser process has "ended" in this process. If that was the plan's
      // fifth line, the new web view starts at index 5, the sixth line.
      next_ = plan_resumes_at;
      play();
      Release();
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override {
    *uri = co_text(source_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override {
    // This count is what the "wait" and "answers" steps compare with. It is raised before the name
    // is built, so the first file is answer-1.json.
    write_file("answer-" + std::to_string(++answers_) + ".json", narrow(json));
    record("answer " + std::to_string(answers_));
    return S_OK;
  }
  // The script is not run and the completion handler is not called, so nothing may wait for a
  // result from it.
  HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler*) override {
    record("execute-script");
    return S_OK;
  }

 private:
  // Plays the steps from the next one on; a step that waits comes back here when it is done.
  void play() {
    while (next_ < steps_.size()) {
      // The index moves on before the step runs, so that a step that waits is not played again
      // when it comes back to play(). It is also the right place to resume from after a browser
      // process "ended".
      const PlanStep step = steps_[next_++];
      if (step.kind == "wait") {
        // The count is the total since this web view was made, not since the last wait: after
        // "wait 2", "wait 3" waits for one more answer. The field must be a number, as std::stoi
        // throws on anything else. Each wait gets its own full time limit.
        wait_for(std::stoi(step.first), GetTickCount64() + answer_limit_ms);
        return;
      }
      if (step.kind == "request") {
        raise_request(step.first, "GET", {}, "");
      } else if (step.kind == "post") {
        HeaderList headers{{"Content-Type", "application/octet-stream"}, {"RID", "7"}};
        // With "-" the key header is left out altogether, which is a different case from a wrong
        // or empty key. The length header is the body's size in bytes, so the body "abc" sends
        // "3".
        if (step.second != "-") headers.emplace_back("Balcora-Invoke-Key", with_key(step.second));
        headers.emplace_back("Balcora-Invoke-Length", std::to_string(step.third.size()));
        raise_request(step.first, "POST", std::move(headers), step.third);
      } else if (step.kind == "post-path") {
        HeaderList headers{{"Content-Type", "application/octet-stream"}, {"Balcora-Invoke-Key", key_},
                           {"Path", step.second}, {"Balcora-Invoke-Length", std::to_string(step.third.size())}};
        raise_request(step.first, "POST", std::move(headers), step.third);
      } else if (step.kind == "save-dialog") {
        // This only begins the watch for the dialog, and the plan goes on at once. The step
        // therefore belongs before the one that makes the shell open the dialog, which may block
        // the thread until the dialog closes.
        answer_save_dialog(step.first, GetTickCount64() + answer_limit_ms);
      } else if (step.kind == "message") {
        // The handlers run inside this loop, and the release after it drops the only reference
        // held here. A handler that needs the message later must add its own.
        auto* args = new MessageArgs(step.first, with_key(step.second));
        for (auto* handler : received_) handler->Invoke(this, args);
        args->Release();
      } else if (step.kind == "navigation") {
        navigate_from_page(step.first, step.second == "user", step.third == "frame");
      } else if (step.kind == "new-window") {
        auto* args = new NewWindowArgs(step.first);
        for (auto* handler : new_window_) handler->Invoke(this, args);
        record("new-window " + std::to_string(++new_windows_) + (args->handled() ? " handled" : " not handled"));
        args->Release();
      } else if (step.kind == "answers") {
        // Does not pause the plan. It sets the total that the final wait looks for, so it may
        // stand anywhere in the plan, and the last one counts.
        wanted_answers_ = std::stoi(step.first);
      } else if (step.kind == "place") {
        int x = 0, y = 0, width = 0, height = 0;
        // The four numbers share one field with spaces between them, for example "10 20 800 600".
        // A number that is not there stays 0.
        std::stringstream(step.first) >> x >> y >> width >> height;
        // The flags keep the window's place in the stacking order and do not activate it, so a
        // move cannot bring the window to the front and spoil a later "wait-forward".
        SetWindowPos(parent_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        record_placement();
      } else if (step.kind == "maximize") {
        ShowWindow(parent_, SW_MAXIMIZE);
      } else if (step.kind == "minimize") {
        ShowWindow(parent_, SW_MINIMIZE);
        record(std::string("minimized ") + (IsIconic(parent_) ? "yes" : "no"));
      } else if (step.kind == "placement") {
        record_placement();
      } else if (step.kind == "wait-forward") {
        // The field is in seconds, so "5" allows 5000 ms. The method goes on with the plan itself,
        // which is why this loop has to end here.
        wait_forward(GetTickCount64() + static_cast<ULONGLONG>(std::stoi(step.first)) * 1000);
        return;
      } else if (step.kind == "stay") {
        stay_ = true;
      } else if (step.kind == "process-failed") {
        // Only the word "browser" ends the browser process; any other word is played as a failed
        // renderer, after which this web view carries on with the plan.
        const bool browser = step.first == "browser";
        auto* args = new ProcessFailedArgs(browser ? COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED
                                                   : COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
        record("process failed " + step.first);
        for (auto* handler : failed_) handler->Invoke(this, args);
        args->Release();
        // This web view is gone with its browser process: the next one plays the rest.
        if (browser) {
          // Set after the handlers have run, which is early enough: a web view made by a handler
          // reads it from a timer, after this call has returned. Returning here skips the final
          // wait, so this web view neither records the end of the plan nor closes the window.
          plan_resumes_at = next_;
          return;
        }
      }
    }
    wait_for_answers(GetTickCount64() + answer_limit_ms);
  }

  // Waits, from the thread's timers (which the dialog's own message loop keeps running), for the
  // shell's save dialog; records its title, suggested name and file type, then types `path` as
  // the file name and presses Save, or presses Cancel for "-".
  void answer_save_dialog(std::string path, ULONGLONG deadline) {
    HWND dialog = nullptr;
    // Looks only at this thread's windows and stops at the first visible one of the class that
    // Windows gives its standard dialogs. Another dialog open at that moment, such as a message
    // box, would be taken for the save dialog.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
          wchar_t name[16] = {};
          GetClassNameW(window, name, 16);
          if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&dialog));
    // No dialog yet: look again from the next timer until the deadline. When the time is up this
    // is recorded and the watch ends, but the plan itself is not stopped.
    if (!dialog) {
      if (GetTickCount64() >= deadline) {
        record("save dialog never came");
        return;
      }
      AddRef();
      later([this, path, deadline] {
        answer_save_dialog(path, deadline);
        Release();
      });
      return;
    }
    struct Controls {
      HWND name = nullptr;
      HWND type = nullptr;
    } controls;
    // The search covers nested children too, and keeps the first visible edit field and the first
    // visible combo box it meets. It always goes on to the end, as the two may come in either
    // order.
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) {
          auto& c = *reinterpret_cast<Controls*>(found);
          wchar_t name[16] = {};
          GetClassNameW(child, name, 16);
          if (!c.name && std::wstring(name) == L"Edit" && IsWindowVisible(child)) c.name = child;
          if (!c.type && std::wstring(name) == L"ComboBox" && IsWindowVisible(child)) c.type = child;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    record("save dialog title=" + window_text(dialog) + " name=" + window_text(controls.name) +
           " type=" + window_text(controls.type) + " owner=" + (GetWindow(dialog, GW_OWNER) == parent_ ? "window" : "other"));
    // A dialog without a visible edit field is cancelled as well, since leaving it open would
    // block the shell and keep the test from ending.
    if (path == "-" || !controls.name) {
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return;
    }
    // Sent and not posted, so the text is in place before the button press is handled, and the
    // temporary wide string lives until the call returns. The press is posted, so the dialog
    // closes from its own message loop and not inside this timer callback.
    SendMessageW(controls.name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide(path).c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  }

  static std::string window_text(HWND window) {
    if (!window) return {};
    wchar_t text[512] = {};
    // Text of more than 511 characters is cut to fit the buffer. A control that was not found
    // gives an empty text, so the record line keeps all its parts.
    GetWindowTextW(window, text, 512);
    return narrow(text);
  }

  // Pauses the plan until that many answers came, then plays the rest.
  void wait_for(int wanted, ULONGLONG deadline) {
    if (answers_ >= wanted) return play();
    if (GetTickCount64() >= deadline) {
      record("plan timed out waiting for answers");
      // A plan that runs out of time here drops its remaining steps and closes the window, even
      // after a "stay" step, so that a missing answer cannot leave the process running.
      PostMessageW(parent_, WM_CLOSE, 0, 0);
      return;
    }
    AddRef();
    later([this, wanted, deadline] {
      wait_for(wanted, deadline);
      Release();
    });
  }

  template <typename Handler>
  static HRESULT keep(std::vector<Handler*>& handlers, Handler* handler, EventRegistrationToken* token) {
    handler->AddRef();
    handlers.push_back(handler);
    token->value = static_cast<__int64>(handlers.size());
    return S_OK;
  }

  // The web view begins to show a new document.
  void new_document() {
    auto* args = new ContentLoadingArgs();
    for (auto* handler : loading_) handler->Invoke(this, args);
    args->Release();
  }

  // A navigation the page starts: the shell may cancel it; allowed at the top, it is a new document.
  void navigate_from_page(const std::string& uri, bool user, bool frame) {
    auto* args = new NavigationArgs(uri, user);
    for (auto* handler : frame ? frame_starting_ : starting_) handler->Invoke(this, args);
    // The decision is read before the release, which may destroy the arguments.
    const bool cancelled = args->cancelled();
    args->Release();
    record("navigation " + std::to_string(++navigations_) + (cancelled ? " cancelled" : " allowed"));
    // A cancelled navigation leaves the page as it was, and one in a frame changes only the frame.
    // In both cases get_Source keeps its address and no new document is announced.
    if (cancelled || frame) return;
    source_ = uri;
    new_document();
  }

  std::string with_key(std::string text) const {
    // Replaces the first mark only; 5 is the length of "@KEY@". With the key "ab", the text
    // x@KEY@y becomes xaby. If no script has brought a key yet, the mark is replaced by nothing.
    if (const auto at = text.find("@KEY@"); at != std::string::npos) text.replace(at, 5, key_);
    return text;
  }

  // One request to the shell's handlers; a deferred one is recorded when the shell completes it.
  void raise_request(const std::string& uri, const std::string& method, HeaderList headers, const std::string& body) {
    const int number = ++requests_;
    auto* request = new Request(uri, method, std::move(headers), body);
    // The callback needs the arguments object, but must be passed to that object's constructor.
    // The shared holder starts as null and gets the pointer right after, before a handler can ask
    // for a deferral.
    auto holder = std::make_shared<RequestedArgs*>(nullptr);
    // Counted before the handlers run, because one of them may complete its deferral at once, and
    // the callback then counts down.
    ++pending_requests_;
    auto* args = new RequestedArgs(request, [this, number, holder] {
      record_response(number, *holder);
      --pending_requests_;
    });
    *holder = args;
    for (auto* handler : requested_) handler->Invoke(this, args);
    // Without a deferral the response is final when the handlers return. With one, the callback
    // records it, perhaps already during the loop above, so recording it here too would write it
    // twice and bring the count below its true value.
    if (!args->deferred()) {
      record_response(number, args);
      --pending_requests_;
    }
    args->Release();
  }

  void record_response(int number, RequestedArgs* args) {
    if (Response* response = args ? args->response() : nullptr) {
      write_file("request-" + std::to_string(number) + ".body", response->body());
      std::string headers = response->headers();
      // Keeps the headers on one line of the record: "A: 1\r\nB: 2" becomes "A: 1 | B: 2". The
      // search starts again from the front each time, and ends because the replacement holds no
      // line break.
      for (auto at = headers.find("\r\n"); at != std::string::npos; at = headers.find("\r\n")) {
        headers.replace(at, 2, " | ");
      }
      record("request " + std::to_string(number) + " " + std::to_string(response->status()) + " " + headers);
    } else {
      // No handler set a response. There is no body file for this number either, which tells it
      // apart from a response with an empty body.
      record("request " + std::to_string(number) + " unanswered");
    }
  }

  void record_placement() {
    WINDOWPLACEMENT placement{};
    // Windows requires the length to be filled in before the call. The normal rectangle is the one
    // the window returns to, so it keeps its size while the window is maximized or minimized. It
    // is in workspace coordinates, which can differ from screen coordinates when a taskbar is at
    // the top or left.
    placement.length = sizeof placement;
    GetWindowPlacement(parent_, &placement);
    const RECT& normal = placement.rcNormalPosition;
    record("placement " + std::to_string(normal.left) + " " + std::to_string(normal.top) + " " +
           std::to_string(normal.right - normal.left) + "x" + std::to_string(normal.bottom - normal.top) +
           " maximized=" + (IsZoomed(parent_) ? "yes" : "no") + " visible=" + (IsWindowVisible(parent_) ? "yes" : "no"));
  }

  // Waits for the window to be restored and to become the foreground window.
  void wait_forward(ULONGLONG deadline) {
    // All three must hold at the same moment: not minimized, visible, and in front. When time runs
    // out, the record says which part failed and the plan still goes on, unlike in wait_for.
    const bool forward = !IsIconic(parent_) && IsWindowVisible(parent_) && GetForegroundWindow() == parent_;
    if (!forward && GetTickCount64() < deadline) {
      AddRef();
      later([this, deadline] {
        wait_forward(deadline);
        Release();
      });
      return;
    }
    record(forward ? std::string("brought forward")
                   : std::string("not brought forward: minimized ") + (IsIconic(parent_) ? "yes" : "no") +
                         ", in front " + (GetForegroundWindow() == parent_ ? "yes" : "no"));
    play();
  }

  // The answers of commands that run on a worker come later: checked again each time round.
  void wait_for_answers(ULONGLONG deadline) {
    // Both kinds of work must be finished: messages answered through PostWebMessageAsJson, and
    // requests whose deferral is still open. Without an "answers" step the wanted number is 0, so
    // answers to messages are not waited for.
    const bool done = answers_ >= wanted_answers_ && pending_requests_ == 0;
    if (!done && GetTickCount64() < deadline) {
      AddRef();
      later([this, deadline] {
        wait_for_answers(deadline);
        Release();
      });
      return;
    }
    record(done ? "plan done" : "plan timed out waiting for answers");
    // Posted, so the window closes from the message loop after this callback has returned, not
    // while the web view's own code is still on the stack.
    if (!stay_) PostMessageW(parent_, WM_CLOSE, 0, 0);
  }

  HWND parent_;
  std::vector<ICoreWebView2WebResourceRequestedEventHandler*> requested_;
  std::vector<ICoreWebView2WebMessageReceivedEventHandler*> received_;
  std::vector<ICoreWebView2NavigationStartingEventHandler*> starting_;
  std::vector<ICoreWebView2NavigationStartingEventHandler*> frame_starting_;
  std::vector<ICoreWebView2ContentLoadingEventHandler*> loading_;
  std::vector<ICoreWebView2NewWindowRequestedEventHandler*> new_window_;
  int navigations_ = 0;
  int new_windows_ = 0;
  std::vector<ICoreWebView2ProcessFailedEventHandler*> failed_;
  int scripts_ = 0;
  // The counters belong to one web view. After a browser process "ended", the new web view counts
  // its answers from 0, and the waits in the rest of the plan must be written for that.
  int answers_ = 0;
  std::string key_;
  std::string source_;
  std::vector<PlanStep> steps_;
  std::size_t next_ = 0;
  int requests_ = 0;
  int pending_requests_ = 0;
  int wanted_answers_ = 0;
  bool stay_ = false;
};

// Owns the first reference to its web view, which starts at one when the view is made. The view
// can live longer than the controller if the shell or a waiting timer task still holds it.
class Controller final : public Object<ICoreWebView2ControllerStub, ICoreWebView2Controller> {
 public:
  explicit Controller(HWND parent) : view_(new WebView(parent)) {}
  ~Controller() override { view_->Release(); }
  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** view) override {
    view_->AddRef();
    *view = view_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override {
    // Only the first size is recorded. Later ones follow from each move or resize of the window
    // and would add lines whose number depends on timing.
    if (!bounded_) record("bounds " + std::to_string(bounds.right - bounds.left) + "x" +
                          std::to_string(bounds.bottom - bounds.top));
    bounded_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON) override { return S_OK; }
  // Only recorded: the web view is not stopped, and a plan that is under way goes on while
  // something holds a reference to the view.
  HRESULT STDMETHODCALLTYPE Close() override {
    record("controller closed");
    return S_OK;
  }

 private:
  WebView* view_;
  bool bounded_ = false;
};

class Environment final : public Object<ICoreWebView2EnvironmentStub, ICoreWebView2Environment> {
 public:
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
      HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override {
    record("create controller");
    handler->AddRef();
    // The controller arrives after the call has returned, so the handler is kept alive with a
    // reference until then. The controller's own first reference is dropped after Invoke; from
    // then on it lives only if the shell took one.
    later([parent, handler] {
      auto* controller = new Controller(parent);
      handler->Invoke(S_OK, controller);
      controller->Release();
      handler->Release();
    });
    return S_OK;
  }
  // The reason phrase is ignored, as the record shows only the status number and the headers. Null
  // headers become an empty text.
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR, LPCWSTR headers,
                                                      ICoreWebView2WebResourceResponse** response) override {
    *response = new Response(content, status, narrow(headers));
    return S_OK;
  }
};

// Gives the registered schemes in one text, such as "one:secure:authority,two". "none" stands both
// for options without the interface that carries schemes and for an empty list.
std::string scheme_registrations(ICoreWebView2EnvironmentOptions* options) {
  ICoreWebView2EnvironmentOptions4* with_schemes = nullptr;
  if (FAILED(options->QueryInterface(IID_ICoreWebView2EnvironmentOptions4, reinterpret_cast<void**>(&with_schemes)))) {
    return "none";
  }
  UINT32 count = 0;
  ICoreWebView2CustomSchemeRegistration** registrations = nullptr;
  std::string text;
  if (SUCCEEDED(with_schemes->GetCustomSchemeRegistrations(&count, &registrations))) {
    for (UINT32 i = 0; i < count; ++i) {
      LPWSTR name = nullptr;
      BOOL secure = FALSE;
      BOOL authority = FALSE;
      registrations[i]->get_SchemeName(&name);
      registrations[i]->get_TreatAsSecure(&secure);
      registrations[i]->get_HasAuthorityComponent(&authority);
      text += (text.empty() ? "" : ",") + narrow(name) + (secure ? ":secure" : "") + (authority ? ":authority" : "");
      CoTaskMemFree(name);
      // The caller owns each registration in the list as well as the array itself, so both are
      // given back: a release for each entry here, then one free for the array.
      registrations[i]->Release();
    }
    CoTaskMemFree(registrations);
  }
  with_schemes->Release();
  return text.empty() ? "none" : text;
}

}  // namespace

// The function the shell calls first. It records how it was started and returns at once; the
// environment comes through the handler from a timer, so the calling thread has to run a message
// loop.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR browser_folder, PCWSTR data_folder, ICoreWebView2EnvironmentOptions* options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  if (handler == nullptr) return E_POINTER;
  std::string language = "none";
  std::string schemes = "none";
  if (options) {
    LPWSTR value = nullptr;
    // A successful call may still give no language, and then the record keeps "none". Freeing a
    // null pointer is allowed, so the free below needs no check.
    if (SUCCEEDED(options->get_Language(&value)) && value) language = narrow(value);
    CoTaskMemFree(value);
    schemes = scheme_registrations(options);
  }
  // This is where a process takes its number, before its web view reads the plan that the number
  // selects. The process id tells the starts apart in a record that they share.
  record("start " + std::to_string(start_number()) + " process " + std::to_string(GetCurrentProcessId()));
  record("environment browser-folder=" + (browser_folder ? narrow(browser_folder) : std::string("default")) +
         " language=" + language + " schemes=" + schemes);
  record("data-folder " + narrow(data_folder));
  handler->AddRef();
  later([handler] {
    auto* environment = new Environment();
    handler->Invoke(S_OK, environment);
    environment->Release();
    handler->Release();
  });
  return S_OK;
}
