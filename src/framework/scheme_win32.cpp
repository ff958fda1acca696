// The window's scheme server: the app's origin answered from the asset table, and the raw calls
// (a command whose body is bytes, posted to the origin) admitted and answered through the
// request's deferral.

#include "framework/asset_server.h"
#include "framework/bridge_protocol.h"
#include "framework/raw_body_win32.h"
#include "framework/raw_call.h"
#include "framework/window_parts_win32.h"

#include <shlwapi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>

namespace balcora::framework {
namespace {

using platform::win32::wide;

// A status outside this list still goes out with its own number, only under the phrase "Error".
const wchar_t* reason_of(int status) {
  switch (status) {
    case 200: return L"OK";
    case 400: return L"Bad Request";
    case 403: return L"Forbidden";
    case 404: return L"Not Found";
    case 405: return L"Method Not Allowed";
    case 413: return L"Content Too Large";
    default: return L"Error";
  }
}

// Puts an answer into the request's arguments; the bytes are copied into the stream, which the
// web view may read after this returns.
void put_response(ICoreWebView2Environment* environment, ICoreWebView2WebResourceRequestedEventArgs* args, int status,
                  std::string_view content_type, const void* bytes, std::size_t size, bool no_store) {
  ComRef<IStream> stream(SHCreateMemStream(static_cast<const BYTE*>(bytes), static_cast<UINT>(size)));
  // Failures in this function are silent: the arguments are left without a response and the caller
  // is not told.
  if (!stream || environment == nullptr) return;
  std::string headers = "Content-Type: " + std::string(content_type);
  // The headers go in as one string split by CRLF, with none after the last: "Content-Type:
  // text/plain\r\nCache-Control: no-store".
  if (no_store) headers += "\r\nCache-Control: no-store";
  ComRef<ICoreWebView2WebResourceResponse> response;
  if (SUCCEEDED(environment->CreateWebResourceResponse(stream.get(), status, reason_of(status),
                                                       wide(headers).c_str(), response.put())) &&
      response) {
    args->put_Response(response.get());
  }
}

// Refusals and command answers both pass through here, so no reply to a raw call may be cached.
void put_reply(ICoreWebView2Environment* environment, ICoreWebView2WebResourceRequestedEventArgs* args,
               const RawCallReply& reply) {
  put_response(environment, args, reply.status, reply.content_type, reply.body.data(), reply.body.size(), true);
}

// The request's headers as the page sent them.
std::vector<std::pair<std::string, std::string>> headers_of(ICoreWebView2HttpRequestHeaders* headers) {
  std::vector<std::pair<std::string, std::string>> sent;
  ComRef<ICoreWebView2HttpHeadersCollectionIterator> iterator;
  // Without headers the list is empty, so the call goes to admission as one that carries no key.
  if (headers == nullptr || FAILED(headers->GetIterator(iterator.put())) || !iterator) return sent;
  BOOL has_current = FALSE;
  while (SUCCEEDED(iterator->get_HasCurrentHeader(&has_current)) && has_current) {
    WebViewText name;
    WebViewText value;
    // A header that cannot be read is left out and the walk goes on to the next.
    if (SUCCEEDED(iterator->GetCurrentHeader(name.put(), value.put()))) sent.emplace_back(web_view_text(name), web_view_text(value));
    BOOL has_next = FALSE;
    if (FAILED(iterator->MoveNext(&has_next)) || !has_next) break;
  }
  return sent;
}

// Compares names without regard to case, so "content-type" finds "Content-Type". The sizes are
// compared first because std::equal reads as many characters of `name` as the header has. The
// first match wins; nullopt means absent, which differs from a header with an empty value.
std::optional<std::string> header_value(const std::vector<std::pair<std::string, std::string>>& sent,
                                        std::string_view name) {
  for (const auto& [header, value] : sent) {
    if (header.size() == name.size() &&
        std::equal(header.begin(), header.end(), name.begin(), [](char a, char b) {
          // tolower is undefined for negative values, which a plain char above 127 may be.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return value;
    }
  }
  return std::nullopt;
}

// Answers one raw call through its deferred resource request, on the window's thread, exactly
// once. The web view's objects are only touched, and let go of, on that thread.
class RawCallResponder final : public Responder {
 public:
  // What a late answer needs once the event handler has returned: the factory for the response,
  // the arguments that take it and the deferral that holds the request open.
  struct Pending {
    ComRef<ICoreWebView2Environment> environment;
    ComRef<ICoreWebView2WebResourceRequestedEventArgs> args;
    ComRef<ICoreWebView2Deferral> deferral;
  };
  RawCallResponder(std::shared_ptr<WindowTasks> tasks, std::shared_ptr<Pending> pending)
      : tasks_(std::move(tasks)), pending_(std::move(pending)) {}
  // A command that drops its responder unanswered still ends the request; after a real answer this
  // call does nothing.
  ~RawCallResponder() override { respond(fail("the command gave no answer")); }

  void respond(CommandResult result) override {
    // The exchange lets one caller through even when two threads answer together; later results
    // are dropped. It has to come before pending_ is moved from, or a second caller would post an
    // empty one.
    if (answered_.exchange(true)) return;
    // The reply is built on the calling thread and only its delivery is posted. Moving pending_
    // into the task keeps a responder that dies on a worker from releasing the web view's objects
    // there.
    tasks_->post([pending = std::move(pending_), reply = raw_call_reply(result)](ICoreWebView2*) {
      put_reply(pending->environment.get(), pending->args.get(), reply);
      // Completing tells the web view that the arguments are final, so the response has to be in
      // place first.
      pending->deferral->Complete();
    });
  }

 private:
  std::shared_ptr<WindowTasks> tasks_;
  std::shared_ptr<Pending> pending_;
  std::atomic<bool> answered_{false};
};

}  // namespace

void WebViewWindow::serve(ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComRef<ICoreWebView2WebResourceRequest> request;
  if (FAILED(args->get_Request(request.put())) || !request) return;
  WebViewText uri;
  if (FAILED(request->get_Uri(uri.put()))) return;
  const std::string address = web_view_text(uri);
  const std::string_view origin = app_origin_text;
  // The filter lets only our origin through; anything else is left to the web view.
  if (address.compare(0, origin.size(), origin) != 0) return;
  // An address equal to the origin leaves an empty path, which becomes "/", so the checks below
  // see a leading slash.
  std::string path = address.substr(origin.size());
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');

  // Tested before the assets, so an asset with the same path cannot answer for a command.
  if (is_raw_call_path(path)) {
    serve_raw_call(args, request.get(), path);
    return;
  }
  if (auto served = assets::serve_asset(*setup_.assets, path)) {
    put_response(environment_.get(), args, 200, served->content_type, served->bytes.data(), served->bytes.size(),
                 false);
    return;
  }
  const std::string_view text = "not found";
  put_response(environment_.get(), args, 404, "text/plain; charset=utf-8", text.data(), text.size(), false);
}

// Admits the call from its method, path, key and the page shown, then reads the body, takes a
// deferral and hands the command over. Each step that fails with a reply answers at once, and the
// command does not run.
void WebViewWindow::serve_raw_call(ICoreWebView2WebResourceRequestedEventArgs* args,
                                   ICoreWebView2WebResourceRequest* request, std::string_view path) {
  WebViewText method;
  if (FAILED(request->get_Method(method.put()))) return;
  ComRef<ICoreWebView2HttpRequestHeaders> headers;
  request->get_Headers(headers.put());
  const auto sent = headers_of(headers.get());
  const auto key = header_value(sent, raw_call_key_header);
  const std::string method_text = web_view_text(method);
  // The key is passed as a view into the local `key`, which must outlive the admission.
  const RawCallRequest asked{method_text, path, key ? std::optional<std::string_view>(*key) : std::nullopt,
                             shows_app_origin()};
  auto admitted = admit_raw_call(asked, setup_.bridge_key);
  if (const auto* refusal = std::get_if<RawCallReply>(&admitted)) {
    put_reply(environment_.get(), args, *refusal);
    return;
  }
  auto body = std::make_shared<RawBody>();
  body->headers = raw_call_headers(sent);
  const auto length = header_value(sent, raw_call_length_header);
  ComRef<IStream> content;
  request->get_Content(content.put());
  // Reads the whole body before the command starts, and only for an admitted call; the result is
  // the bytes or a ready refusal.
  auto read = read_raw_body(content.get(), declared_raw_body_length(length));
  if (const auto* refusal = std::get_if<RawCallReply>(&read)) {
    put_reply(environment_.get(), args, *refusal);
    return;
  }
  body->bytes = std::move(std::get<std::vector<std::uint8_t>>(read));

  // The command may answer later, from a worker: the request waits on its deferral until then.
  auto pending = std::make_shared<RawCallResponder::Pending>();
  pending->environment = environment_;
  pending->args = ComRef<ICoreWebView2WebResourceRequestedEventArgs>::share(args);
  // Without a deferral the request ends when the handler returns and a later answer would be lost,
  // so the error is put in now. The responder does not exist yet, so its destructor cannot answer
  // a second time.
  if (FAILED(args->GetDeferral(pending->deferral.put())) || !pending->deferral) {
    put_reply(environment_.get(), args, raw_call_reply(framework::fail("the web view cannot wait for the command's answer")));
    return;
  }
  auto responder = std::make_shared<RawCallResponder>(tasks_, std::move(pending));
  // The command's input is the body, so its JSON arguments are an empty object. The responder is
  // given away here, and whoever lets go of it last triggers the fallback answer.
  setup_.on_call(CommandCall{std::move(std::get<std::string>(admitted)), Json::object(), std::move(body)},
                 std::move(responder));
}

// Judges the page the window shows now, not the address of the request.
bool WebViewWindow::shows_app_origin() const { return in_app_origin(current_source(), app_origin_text); }

}  // namespace balcora::framework
