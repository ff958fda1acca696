/*
 * Copies stored values into the out-parameters of COM calls, so a WebView2 handler can read an
 * event through the interfaces it knows. Text getters go through co_text; getters of objects
 * return a new object or add a reference to the held one. A handler's decisions come in through
 * put_Response, put_Cancel and put_Handled and stay in the object for its maker to read.
 * GetDeferral passes the stored callback to a Deferral, and Complete runs it.
 */
#include "event_args.h"

#include "platform/win32_text.h"
#include "windows/support/com_stream.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cwctype>

namespace real_page {

// Null gives an empty string, so optional texts can be passed on without a check.
std::string narrow(const wchar_t* text) { return text ? balcora::platform::win32::narrow_lossy(text) : std::string(); }

std::wstring wide(const std::string& text) { return balcora::platform::win32::wide(text); }

LPWSTR co_text(const std::string& text) {
  const std::wstring value = wide(text);
  // The added one is the terminator, which the copy below includes: GET takes 4 units, 8 bytes. A
  // failed allocation returns null.
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((value.size() + 1) * sizeof(wchar_t)));
  if (copy) std::copy(value.c_str(), value.c_str() + value.size() + 1, copy);
  return copy;
}

Response::Response(IStream* content, int status, std::string reason, std::string headers)
    : content_(content), status_(status), reason_(std::move(reason)), headers_(std::move(headers)) {
  // The response keeps a reference of its own, so the caller may release the stream once the
  // response exists.
  if (content_) content_->AddRef();
}

Response::~Response() {
  if (content_) content_->Release();
}

std::string Response::body() const { return com_test::read_all(content_); }

HRESULT Response::get_StatusCode(int* status) {
  *status = status_;
  return S_OK;
}

HRESULT HeaderIterator::GetCurrentHeader(LPWSTR* name, LPWSTR* value) {
  // Past the last header both out-parameters are left untouched.
  if (at_ >= headers_.size()) return E_INVALIDARG;
  *name = co_text(headers_[at_].first);
  *value = co_text(headers_[at_].second);
  return S_OK;
}

HRESULT HeaderIterator::get_HasCurrentHeader(BOOL* has) {
  *has = at_ < headers_.size();
  return S_OK;
}

HRESULT HeaderIterator::MoveNext(BOOL* has) {
  // Stops at the end, so further calls keep answering FALSE: with two headers the position goes 0,
  // 1, 2 and stays at 2.
  if (at_ < headers_.size()) ++at_;
  *has = at_ < headers_.size();
  return S_OK;
}

// Ignores case and returns the first match, or null. The pointer leads into headers_, so it lives
// no longer than this object. A null name is treated as empty.
const std::string* RequestHeaders::find(LPCWSTR name) const {
  const std::wstring wanted = name ? name : L"";
  for (const auto& [header, value] : headers_) {
    const std::wstring have = wide(header);
    // Lengths are compared first because this form of std::equal takes no end for the second range
    // and would read past a shorter name.
    if (have.size() == wanted.size() && std::equal(have.begin(), have.end(), wanted.begin(), [](wchar_t a, wchar_t b) {
          return std::towlower(a) == std::towlower(b);
        })) {
      return &value;
    }
  }
  return nullptr;
}

HRESULT RequestHeaders::GetHeader(LPCWSTR name, LPWSTR* value) {
  const std::string* found = find(name);
  // A missing header is an error here and leaves value unset, while Contains reports it as FALSE
  // with S_OK.
  if (!found) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  *value = co_text(*found);
  return S_OK;
}

HRESULT RequestHeaders::Contains(LPCWSTR name, BOOL* contains) {
  *contains = find(name) != nullptr;
  return S_OK;
}

// The iterator gets a copy of the list, so it stays usable after these headers are released.
HRESULT RequestHeaders::GetIterator(ICoreWebView2HttpHeadersCollectionIterator** iterator) {
  *iterator = new HeaderIterator(headers_);
  return S_OK;
}

HRESULT Request::get_Uri(LPWSTR* uri) {
  *uri = co_text(uri_);
  return S_OK;
}

HRESULT Request::get_Method(LPWSTR* method) {
  *method = co_text(method_);
  return S_OK;
}

HRESULT Request::get_Headers(ICoreWebView2HttpRequestHeaders** headers) {
  *headers = new RequestHeaders(headers_);
  return S_OK;
}

// Each call makes a new stream from body_, so reading one does not move the position of another.
HRESULT Request::get_Content(IStream** content) {
  // A request without a body has no stream, as in the web view.
  *content = has_body_ ? SHCreateMemStream(reinterpret_cast<const BYTE*>(body_.data()), static_cast<UINT>(body_.size()))
                       : nullptr;
  return S_OK;
}

HRESULT Deferral::Complete() {
  if (!on_complete_) return E_UNEXPECTED;
  // Moved out and cleared before the call, so a Complete made while done runs already fails. The
  // explicit null is needed because a moved-from std::function has no specified state.
  auto done = std::move(on_complete_);
  on_complete_ = nullptr;
  done();
  return S_OK;
}

RequestedArgs::~RequestedArgs() {
  // The reference given to the constructor ends here; request_ must not be null.
  request_->Release();
  if (response_) response_->Release();
}

HRESULT RequestedArgs::get_Request(ICoreWebView2WebResourceRequest** request) {
  request_->AddRef();
  *request = request_;
  return S_OK;
}

HRESULT RequestedArgs::get_Response(ICoreWebView2WebResourceResponse** response) {
  if (response_) response_->AddRef();
  *response = response_;
  return S_OK;
}

HRESULT RequestedArgs::put_Response(ICoreWebView2WebResourceResponse* response) {
  // Added before the old one is released, so putting the same response again cannot destroy it in
  // between. Null clears the answer.
  if (response) response->AddRef();
  if (response_) response_->Release();
  response_ = response;
  return S_OK;
}

HRESULT RequestedArgs::get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* context) {
  *context = context_;
  return S_OK;
}

HRESULT RequestedArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
  // One deferral per event; deferred_ is not reset by Complete.
  if (deferred_) return E_UNEXPECTED;
  deferred_ = true;
  *deferral = new Deferral(on_deferred_complete_);
  return S_OK;
}

HRESULT MessageArgs::get_Source(LPWSTR* source) {
  *source = co_text(source_);
  return S_OK;
}

HRESULT MessageArgs::get_WebMessageAsJson(LPWSTR* json) {
  *json = co_text(json_);
  return S_OK;
}

HRESULT MessageArgs::TryGetWebMessageAsString(LPWSTR* text) {
  // Parsing without exceptions turns malformed text into a discarded value, which is no string and
  // fails like other JSON: "hi" with its quotes gives hi, while 5 gives null and E_INVALIDARG.
  const auto value = nlohmann::json::parse(json_, nullptr, false);
  if (!value.is_string()) {
    *text = nullptr;
    return E_INVALIDARG;
  }
  *text = co_text(value.get<std::string>());
  return S_OK;
}

HRESULT NavigationArgs::get_Uri(LPWSTR* uri) {
  *uri = co_text(uri_);
  return S_OK;
}

HRESULT NavigationArgs::get_IsUserInitiated(BOOL* value) {
  *value = user_initiated_;
  return S_OK;
}

HRESULT NavigationArgs::get_IsRedirected(BOOL* value) {
  *value = redirected_;
  return S_OK;
}

// No headers are kept for a navigation, so lookups in this collection find nothing.
HRESULT NavigationArgs::get_RequestHeaders(ICoreWebView2HttpRequestHeaders** headers) {
  *headers = new RequestHeaders({});
  return S_OK;
}

HRESULT NavigationArgs::get_Cancel(BOOL* cancel) {
  *cancel = cancel_;
  return S_OK;
}

HRESULT NavigationArgs::put_Cancel(BOOL cancel) {
  // Any nonzero BOOL counts as true.
  cancel_ = cancel != FALSE;
  return S_OK;
}

HRESULT NavigationArgs::get_NavigationId(UINT64* id) {
  *id = id_;
  return S_OK;
}

HRESULT NewWindowArgs::get_Uri(LPWSTR* uri) {
  *uri = co_text(uri_);
  return S_OK;
}

HRESULT NewWindowArgs::put_Handled(BOOL handled) {
  handled_ = handled != FALSE;
  return S_OK;
}

HRESULT NewWindowArgs::get_Handled(BOOL* handled) {
  *handled = handled_;
  return S_OK;
}

HRESULT NewWindowArgs::get_IsUserInitiated(BOOL* value) {
  *value = user_initiated_;
  return S_OK;
}

HRESULT NewWindowArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
  if (deferred_) return E_UNEXPECTED;
  deferred_ = true;
  *deferral = new Deferral(on_deferred_complete_);
  return S_OK;
}

HRESULT ProcessFailedArgs::get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) {
  *kind = kind_;
  return S_OK;
}

HRESULT SourceChangedArgs::get_IsNewDocument(BOOL* value) {
  *value = new_document_;
  return S_OK;
}

HRESULT ContentLoadingArgs::get_IsErrorPage(BOOL* value) {
  *value = FALSE;
  return S_OK;
}

HRESULT ContentLoadingArgs::get_NavigationId(UINT64* id) {
  *id = navigation_id_;
  return S_OK;
}

}  // namespace real_page
