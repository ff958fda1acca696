/*
 * Wraps values fixed at construction in WebView2 interfaces, which a handler reads through the
 * getters. A handler's decision is stored in the object, and plain accessors such as response(),
 * cancelled() and handled() give it back to the page loader. Events that can be put off carry a
 * callback: GetDeferral hands it to a Deferral, and the loader checks deferred() to learn whether
 * that callback or the loader itself finishes the event. Objects are counted by reference and
 * start with one that belongs to their creator.
 */
#pragma once
// What the page loader hands to the shell's handlers, made from what the harness reports of the
// real page: requests and their answers, messages, navigations, new documents, new windows,
// failed processes.

#include "com_object.h"

#include <shlwapi.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace real_page {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

std::string narrow(const wchar_t* text);
std::wstring wide(const std::string& text);
// A copy the caller frees with CoTaskMemFree, as the web view's texts are.
LPWSTR co_text(const std::string& text);

// The shell's answer to a request. The environment makes it, the shell puts it on RequestedArgs,
// and the loader reads it back through the plain accessors.
class Response final : public Object<ICoreWebView2WebResourceResponseStub, ICoreWebView2WebResourceResponse> {
 public:
  Response(IStream* content, int status, std::string reason, std::string headers);
  ~Response() override;
  std::string body() const;
  int status() const { return status_; }
  const std::string& reason() const { return reason_; }
  const std::string& headers() const { return headers_; }
  HRESULT STDMETHODCALLTYPE get_StatusCode(int* status) override;

 private:
  // One reference is held from constructor to destructor; null when the response was made without
  // a stream.
  IStream* content_;
  int status_;
  std::string reason_;
  std::string headers_;
};

// Walks its own copy of the headers in list order, with repeated names kept apart.
class HeaderIterator final
    : public Object<ICoreWebView2HttpHeadersCollectionIteratorStub, ICoreWebView2HttpHeadersCollectionIterator> {
 public:
  explicit HeaderIterator(HeaderList headers) : headers_(std::move(headers)) {}
  HRESULT STDMETHODCALLTYPE GetCurrentHeader(LPWSTR* name, LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_HasCurrentHeader(BOOL* has) override;
  HRESULT STDMETHODCALLTYPE MoveNext(BOOL* has) override;

 private:
  HeaderList headers_;
  // Index of the current header. It equals headers_.size() at the end, which for an empty list is
  // also the start.
  std::size_t at_ = 0;
};

// GetHeader finds the first of several headers with one name; the iterator is the way to see the
// others.
class RequestHeaders final : public Object<ICoreWebView2HttpRequestHeadersStub, ICoreWebView2HttpRequestHeaders> {
 public:
  explicit RequestHeaders(HeaderList headers) : headers_(std::move(headers)) {}
  HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE Contains(LPCWSTR name, BOOL* contains) override;
  HRESULT STDMETHODCALLTYPE GetIterator(ICoreWebView2HttpHeadersCollectionIterator** iterator) override;

 private:
  const std::string* find(LPCWSTR name) const;
  HeaderList headers_;
};

class Request final : public Object<ICoreWebView2WebResourceRequestStub, ICoreWebView2WebResourceRequest> {
 public:
  // An empty body and no body differ: has_body tells them apart, and body is ignored when it is
  // false.
  Request(std::string uri, std::string method, HeaderList headers, std::string body, bool has_body)
      : uri_(std::move(uri)), method_(std::move(method)), headers_(std::move(headers)), body_(std::move(body)),
        has_body_(has_body) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) override;
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders** headers) override;
  HRESULT STDMETHODCALLTYPE get_Content(IStream** content) override;

 private:
  std::string uri_;
  std::string method_;
  HeaderList headers_;
  std::string body_;
  bool has_body_;
};

// Completes once: the first Complete runs `on_complete`, later ones fail as the web view's do.
class Deferral final : public Object<ICoreWebView2DeferralStub, ICoreWebView2Deferral> {
 public:
  // With an empty callback even the first Complete fails.
  explicit Deferral(std::function<void()> on_complete) : on_complete_(std::move(on_complete)) {}
  HRESULT STDMETHODCALLTYPE Complete() override;

 private:
  // Emptied by the first Complete, which is how later ones are recognised.
  std::function<void()> on_complete_;
};

// One request on its way through the shell's handlers. It must stay alive until the answer is
// read, which with a deferral can be after the handlers have returned.
class RequestedArgs final
    : public Object<ICoreWebView2WebResourceRequestedEventArgsStub, ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  // Takes over the caller's reference to request without adding one; the destructor releases it.
  RequestedArgs(Request* request, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context, std::function<void()> on_deferred_complete)
      : request_(request), context_(context), on_deferred_complete_(std::move(on_deferred_complete)) {}
  ~RequestedArgs() override;
  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override;
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse** response) override;
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) override;
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;
  // Only responses made by our environment are ever put here.
  Response* response() const { return static_cast<Response*>(response_); }
  // True once GetDeferral has succeeded, and still true after Complete.
  bool deferred() const { return deferred_; }

 private:
  Request* request_;
  COREWEBVIEW2_WEB_RESOURCE_CONTEXT context_;
  // Runs through the Deferral, never from this class: without a deferral the loader answers by
  // itself.
  std::function<void()> on_deferred_complete_;
  bool deferred_ = false;
  // The last response put, with one reference held; null means there is no answer from a handler.
  ICoreWebView2WebResourceResponse* response_ = nullptr;
};

class MessageArgs final
    : public Object<ICoreWebView2WebMessageReceivedEventArgsStub, ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  // The json argument is the message as JSON text, so a page's string arrives with its quotes and
  // escapes, and TryGetWebMessageAsString undoes them.
  MessageArgs(std::string source, std::string json) : source_(std::move(source)), json_(std::move(json)) {}
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* source) override;
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* json) override;
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* text) override;

 private:
  std::string source_;
  std::string json_;
};

// Offers no deferral, so a handler must decide on cancelling before it returns.
class NavigationArgs final
    : public Object<ICoreWebView2NavigationStartingEventArgsStub, ICoreWebView2NavigationStartingEventArgs> {
 public:
  // The loader passes the harness's id for the navigation, so a handler sees the same id under
  // which the decision is sent back.
  NavigationArgs(std::string uri, bool user_initiated, bool redirected, UINT64 id)
      : uri_(std::move(uri)), user_initiated_(user_initiated), redirected_(redirected), id_(id) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders** headers) override;
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) override;
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override;
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* id) override;
  bool cancelled() const { return cancel_; }

 private:
  std::string uri_;
  bool user_initiated_;
  bool redirected_;
  UINT64 id_;
  // Shared by the handlers of one event, so the last put_Cancel wins.
  bool cancel_ = false;
};

// Unlike a navigation, the decision can wait: a handler may take a deferral and call put_Handled
// before completing it.
class NewWindowArgs final
    : public Object<ICoreWebView2NewWindowRequestedEventArgsStub, ICoreWebView2NewWindowRequestedEventArgs> {
 public:
  NewWindowArgs(std::string uri, bool user_initiated, std::function<void()> on_deferred_complete)
      : uri_(std::move(uri)), user_initiated_(user_initiated), on_deferred_complete_(std::move(on_deferred_complete)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override;
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) override;
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override;
  bool handled() const { return handled_; }
  bool deferred() const { return deferred_; }

 private:
  std::string uri_;
  bool user_initiated_;
  std::function<void()> on_deferred_complete_;
  // Stays false unless a handler claims the window.
  bool handled_ = false;
  bool deferred_ = false;
};

// Reports a failure and takes no decision back.
class ProcessFailedArgs final
    : public Object<ICoreWebView2ProcessFailedEventArgsStub, ICoreWebView2ProcessFailedEventArgs> {
 public:
  explicit ProcessFailedArgs(COREWEBVIEW2_PROCESS_FAILED_KIND kind) : kind_(kind) {}
  HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) override;

 private:
  COREWEBVIEW2_PROCESS_FAILED_KIND kind_;
};

// A new top document begins: WebView2 raises ContentLoading after SourceChanged, before the
// document's scripts run, and not for a move within the same document.
class ContentLoadingArgs final
    : public Object<ICoreWebView2ContentLoadingEventArgsStub, ICoreWebView2ContentLoadingEventArgs> {
 public:
  // The loader passes its own count of new documents, which starts at 1.
  explicit ContentLoadingArgs(UINT64 navigation_id) : navigation_id_(navigation_id) {}
  HRESULT STDMETHODCALLTYPE get_IsErrorPage(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* id) override;

 private:
  UINT64 navigation_id_;
};

// Serves moves within a document too; new_document tells the two apart, and the loader raises
// ContentLoading after it just for a new one.
class SourceChangedArgs final
    : public Object<ICoreWebView2SourceChangedEventArgsStub, ICoreWebView2SourceChangedEventArgs> {
 public:
  explicit SourceChangedArgs(bool new_document) : new_document_(new_document) {}
  HRESULT STDMETHODCALLTYPE get_IsNewDocument(BOOL* value) override;

 private:
  bool new_document_;
};

}  // namespace real_page
