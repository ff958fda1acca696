// A stand-in for WebView2Loader.dll, for the shell's tests: no browser behind it, just the
// environment, controller and web view calls that the shell makes, with the SDK's own
// interfaces. It records what the shell registers, then plays a plan of requests and messages
// against the shell's handlers and records the answers, and closes the window.
//   BALCORA_STANDIN_PLAN    a file of lines, tab-separated:
//                             request <uri>
//                             message <source uri> <json>   (@KEY@ in it: the key of the bridge's script)
//                             wait <count>      (pause the plan until that many answers came)
//                             answers <count>   (wait for that many answers before closing)
//   BALCORA_STANDIN_RECORD  a folder: record.txt (one line per event), request-<n>.body,
//                           script-<n>.js, answer-<n>.json
// Everything happens on the shell's thread, from thread timers, as the web view calls back.

#include "interface_stubs.h"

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

std::string narrow(const wchar_t* text) {
  if (text == nullptr) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring out(static_cast<std::size_t>(size - 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
  return out;
}

LPWSTR co_text(const std::string& text) {
  const std::wstring value = wide(text);
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((value.size() + 1) * sizeof(wchar_t)));
  if (copy) std::copy(value.c_str(), value.c_str() + value.size() + 1, copy);
  return copy;
}

std::string environment_text(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length > 0 && length < 1024 ? narrow(value) : std::string();
}

std::string record_folder() { return environment_text(L"BALCORA_STANDIN_RECORD"); }

void record(const std::string& line) {
  std::ofstream out(record_folder() + "\\record.txt", std::ios::app | std::ios::binary);
  out << line << "\n";
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(record_folder() + "\\" + name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `task` soon on this thread, from its message loop, as the web view's callbacks come.
void later(std::function<void()> task) {
  struct Pending {
    std::function<void()> task;
  };
  static std::vector<std::pair<UINT_PTR, std::unique_ptr<Pending>>> timers;
  auto pending = std::make_unique<Pending>(Pending{std::move(task)});
  const UINT_PTR id = SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    for (auto it = timers.begin(); it != timers.end(); ++it) {
      if (it->first != id) continue;
      auto owned = std::move(it->second);
      timers.erase(it);
      owned->task();
      return;
    }
  });
  timers.emplace_back(id, std::move(pending));
}

template <typename Stub, typename Interface>
class Object : public Stub {
 public:
  virtual ~Object() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(Interface))) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> references_{1};
};

class Settings final : public Object<ICoreWebView2SettingsStub, ICoreWebView2Settings> {
 public:
  HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL value) override {
    record(std::string("setting dev-tools ") + (value ? "on" : "off"));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL) override { return S_OK; }
};

class Response final : public Object<ICoreWebView2WebResourceResponseStub, ICoreWebView2WebResourceResponse> {
 public:
  Response(IStream* content, int status, std::string headers) : content_(content), status_(status), headers_(headers) {
    if (content_) content_->AddRef();
  }
  ~Response() override {
    if (content_) content_->Release();
  }
  std::string body() const {
    std::string bytes;
    if (!content_) return bytes;
    const LARGE_INTEGER start{};
    content_->Seek(start, STREAM_SEEK_SET, nullptr);
    char chunk[65536];
    ULONG read = 0;
    while (SUCCEEDED(content_->Read(chunk, sizeof chunk, &read)) && read > 0) bytes.append(chunk, read);
    return bytes;
  }
  int status() const { return status_; }
  const std::string& headers() const { return headers_; }

 private:
  IStream* content_;
  int status_;
  std::string headers_;
};

class Request final : public Object<ICoreWebView2WebResourceRequestStub, ICoreWebView2WebResourceRequest> {
 public:
  explicit Request(std::string uri) : uri_(std::move(uri)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override {
    *uri = co_text(uri_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) override {
    *method = co_text("GET");
    return S_OK;
  }

 private:
  std::string uri_;
};

class RequestedArgs final
    : public Object<ICoreWebView2WebResourceRequestedEventArgsStub, ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  explicit RequestedArgs(std::string uri) : request_(new Request(std::move(uri))) {}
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
    if (response) response->AddRef();
    if (response_) response_->Release();
    response_ = response;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) override {
    *context = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT;
    return S_OK;
  }
  // Only our own responses are ever put here.
  Response* response() const { return static_cast<Response*>(response_); }

 private:
  Request* request_;
  ICoreWebView2WebResourceResponse* response_ = nullptr;
};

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

struct PlanStep {
  std::string kind;
  std::string first;
  std::string second;
};

std::vector<PlanStep> read_plan() {
  std::vector<PlanStep> steps;
  std::ifstream in(environment_text(L"BALCORA_STANDIN_PLAN"), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    fields.resize(3);
    steps.push_back({fields[0], fields[1], fields[2]});
  }
  return steps;
}

class WebView final : public Object<ICoreWebView2Stub, ICoreWebView2> {
 public:
  explicit WebView(HWND parent) : parent_(parent) {}
  ~WebView() override {
    for (auto* handler : requested_) handler->Release();
    for (auto* handler : received_) handler->Release();
  }

  HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) override {
    *settings = new Settings();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT) override {
    record("filter " + narrow(uri));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                                                     EventRegistrationToken* token) override {
    handler->AddRef();
    requested_.push_back(handler);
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
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) override {
    const int number = ++scripts_;
    const std::string text = narrow(script);
    write_file("script-" + std::to_string(number) + ".js", text);
    // The bridge's script carries this process's key, which the plan's messages may use.
    const std::string marker = "const key = \"";
    if (const auto at = text.find(marker); at != std::string::npos && key_.empty()) {
      key_ = text.substr(at + marker.size(), text.find('"', at + marker.size()) - at - marker.size());
    }
    record("script " + std::to_string(number));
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
    record("navigate " + narrow(uri));
    AddRef();
    later([this] {
      play(std::make_shared<const std::vector<PlanStep>>(read_plan()));
      Release();
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override {
    write_file("answer-" + std::to_string(++answers_) + ".json", narrow(json));
    record("answer " + std::to_string(answers_));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler*) override {
    record("execute-script");
    return S_OK;
  }

 private:
  // Plays the steps from `next` on; a `wait` step resumes the rest once its answers came.
  void play(std::shared_ptr<const std::vector<PlanStep>> steps, std::size_t next = 0) {
    for (; next < steps->size(); ++next) {
      const auto& step = (*steps)[next];
      if (step.kind == "wait") {
        const int wanted = std::stoi(step.first);
        if (answers_ < wanted) {
          return resume_after_answers(std::move(steps), next, wanted, GetTickCount64() + answer_limit_ms);
        }
        continue;
      }
      if (step.kind == "request") {
        auto* args = new RequestedArgs(step.first);
        for (auto* handler : requested_) handler->Invoke(this, args);
        const int number = ++requests_;
        if (Response* response = args->response()) {
          write_file("request-" + std::to_string(number) + ".body", response->body());
          record("request " + std::to_string(number) + " " + std::to_string(response->status()) + " " +
                 response->headers());
        } else {
          record("request " + std::to_string(number) + " unanswered");
        }
        args->Release();
      } else if (step.kind == "message") {
        std::string json = step.second;
        if (const auto at = json.find("@KEY@"); at != std::string::npos) json.replace(at, 5, key_);
        auto* args = new MessageArgs(step.first, json);
        for (auto* handler : received_) handler->Invoke(this, args);
        args->Release();
      } else if (step.kind == "answers") {
        wanted_answers_ = std::stoi(step.first);
      }
    }
    wait_for_answers(wanted_answers_, GetTickCount64() + answer_limit_ms);
  }

  void resume_after_answers(std::shared_ptr<const std::vector<PlanStep>> steps, std::size_t at, int wanted,
                            ULONGLONG deadline) {
    if (answers_ >= wanted) return play(std::move(steps), at + 1);
    if (GetTickCount64() >= deadline) {
      record("plan timed out waiting for answers");
      PostMessageW(parent_, WM_CLOSE, 0, 0);
      return;
    }
    AddRef();
    later([this, steps = std::move(steps), at, wanted, deadline]() mutable {
      resume_after_answers(std::move(steps), at, wanted, deadline);
      Release();
    });
  }

  // The answers of commands that run on a worker come later: checked again each time round.
  void wait_for_answers(int wanted, ULONGLONG deadline) {
    if (answers_ < wanted && GetTickCount64() < deadline) {
      AddRef();
      later([this, wanted, deadline] {
        wait_for_answers(wanted, deadline);
        Release();
      });
      return;
    }
    record(answers_ >= wanted ? "plan done" : "plan timed out waiting for answers");
    PostMessageW(parent_, WM_CLOSE, 0, 0);
  }

  HWND parent_;
  std::vector<ICoreWebView2WebResourceRequestedEventHandler*> requested_;
  std::vector<ICoreWebView2WebMessageReceivedEventHandler*> received_;
  int scripts_ = 0;
  int answers_ = 0;
  int requests_ = 0;
  int wanted_answers_ = 0;
  std::string key_;
};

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
    if (!bounded_) record("bounds " + std::to_string(bounds.right - bounds.left) + "x" +
                          std::to_string(bounds.bottom - bounds.top));
    bounded_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON) override { return S_OK; }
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
    later([parent, handler] {
      auto* controller = new Controller(parent);
      handler->Invoke(S_OK, controller);
      controller->Release();
      handler->Release();
    });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR, LPCWSTR headers,
                                                      ICoreWebView2WebResourceResponse** response) override {
    *response = new Response(content, status, narrow(headers));
    return S_OK;
  }
};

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
      registrations[i]->Release();
    }
    CoTaskMemFree(registrations);
  }
  with_schemes->Release();
  return text.empty() ? "none" : text;
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR browser_folder, PCWSTR data_folder, ICoreWebView2EnvironmentOptions* options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  if (handler == nullptr) return E_POINTER;
  std::string language = "none";
  std::string schemes = "none";
  if (options) {
    LPWSTR value = nullptr;
    if (SUCCEEDED(options->get_Language(&value)) && value) language = narrow(value);
    CoTaskMemFree(value);
    schemes = scheme_registrations(options);
  }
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
