#include "framework/asset_server.h"
#include "framework/bridge_protocol.h"
#include "framework/gobject_ptr.h"
#include "framework/raw_call.h"
#include "framework/webview_gtk.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace balcora::framework {
namespace {

// Each asynchronous read hands the main loop back after this much.
constexpr std::size_t read_chunk_bytes = std::size_t{1} * 1024 * 1024;

struct SchemeState {
  const assets::AssetTable* assets;
  std::string key;
  RawCallCallback on_raw_call;
};

void finish_with_text(WebKitURISchemeRequest* request, int status, std::string_view content_type, std::string text) {
  auto* owned = new std::string(std::move(text));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
  const auto length = static_cast<gint64>(g_bytes_get_size(bytes));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  g_bytes_unref(bytes);
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
  const std::string type(content_type);
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", type.c_str());
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void finish_with_reply(WebKitURISchemeRequest* request, RawCallReply reply) {
  finish_with_text(request, reply.status, reply.content_type, std::move(reply.body));
}

// Answers one raw call: 200 with the JSON answer, or 400 with the plain error text. The request
// is finished on the main thread whichever thread responds, and exactly once.
class SchemeResponder final : public Responder {
 public:
  explicit SchemeResponder(WebKitURISchemeRequest* request)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
  ~SchemeResponder() override { respond(fail("the command gave no answer")); }

  void respond(CommandResult result) override {
    // The reference moves into the delivery, so the request is only ever released on the main
    // thread, where WebKit expects it.
    WebKitURISchemeRequest* request = request_.exchange(nullptr);
    if (!request) return;
    auto* delivery = new Delivery{request, std::move(result)};
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* d = static_cast<Delivery*>(data);
          finish_with_reply(d->request, raw_call_reply(d->result));
          return G_SOURCE_REMOVE;
        },
        delivery,
        [](gpointer data) {
          auto* d = static_cast<Delivery*>(data);
          g_object_unref(d->request);
          delete d;
        });
  }

 private:
  struct Delivery {
    WebKitURISchemeRequest* request;
    CommandResult result;
  };
  std::atomic<WebKitURISchemeRequest*> request_;
};

// The body of one raw call, read in chunks without blocking the main loop. The bytes go
// straight into the buffer the command receives; with a declared length that buffer is
// allocated once.
struct BodyRead {
  GObjectPtr<WebKitURISchemeRequest> request;
  GObjectPtr<WebKitWebView> view;
  GObjectPtr<GInputStream> stream;
  const SchemeState* state;
  std::string command;
  std::shared_ptr<RawBody> body;
  std::size_t filled = 0;
};

void read_next(std::unique_ptr<BodyRead> read);

void on_chunk_read(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
  GError* error = nullptr;
  const gssize count = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
  if (count < 0) {
    GErrorPtr owned(error);
    finish_with_reply(read->request.get(), raw_body_unreadable_reply(owned->message));
    return;
  }
  auto& bytes = read->body->bytes;
  if (count == 0) {
    bytes.resize(read->filled);
    auto responder = std::make_shared<SchemeResponder>(read->request.get());
    read->state->on_raw_call(read->view.get(), CommandCall{read->command, Json::object(), std::move(read->body)},
                             std::move(responder));
    return;
  }
  read->filled += static_cast<std::size_t>(count);
  if (read->filled > max_raw_body_bytes) {
    finish_with_reply(read->request.get(), raw_body_too_large_reply());
    return;
  }
  read_next(std::move(read));
}

void read_next(std::unique_ptr<BodyRead> read) {
  auto& bytes = read->body->bytes;
  // Within the reserved capacity this never moves the bytes already read; past it (no declared
  // length) the buffer grows geometrically.
  const std::size_t room = bytes.capacity() - read->filled;
  const std::size_t want = room == 0 ? read_chunk_bytes : std::min(room, read_chunk_bytes);
  bytes.resize(read->filled + want);
  GInputStream* stream = read->stream.get();
  std::uint8_t* into = bytes.data() + read->filled;
  // The read owns itself until its callback takes it back.
  g_input_stream_read_async(stream, into, want, G_PRIORITY_DEFAULT, nullptr, on_chunk_read, read.release());
}

// The length the bridge declares beside the bytes (WebKit passes no Content-Length to a
// scheme handler).
std::size_t declared_length(SoupMessageHeaders* headers) {
  const std::string name(raw_call_length_header);
  const char* text = headers ? soup_message_headers_get_one(headers, name.c_str()) : nullptr;
  return declared_raw_body_length(text ? std::optional<std::string_view>(text) : std::nullopt);
}

bool shows_app_origin(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  const std::string prefix = std::string(app_origin) + "/";
  return uri && std::string_view(uri).substr(0, prefix.size()) == prefix;
}

void serve_raw_call(WebKitURISchemeRequest* request, const SchemeState& state, std::string_view path) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const std::string key_header(raw_call_key_header);
  const char* key = headers ? soup_message_headers_get_one(headers, key_header.c_str()) : nullptr;
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const RawCallRequest asked{method ? method : "", path, key ? std::optional<std::string_view>(key) : std::nullopt,
                             view && shows_app_origin(view)};
  auto admitted = admit_raw_call(asked, state.key);
  if (auto* refusal = std::get_if<RawCallReply>(&admitted)) {
    finish_with_reply(request, std::move(*refusal));
    return;
  }

  std::vector<std::pair<std::string, std::string>> sent;
  soup_message_headers_foreach(
      headers,
      [](const char* header, const char* value, gpointer list) {
        static_cast<std::vector<std::pair<std::string, std::string>>*>(list)->emplace_back(header, value);
      },
      &sent);
  auto body = std::make_shared<RawBody>();
  body->headers = raw_call_headers(sent);
  const std::size_t length = declared_length(headers);
  // Room for the declared bytes and the read that finds the end.
  if (length > 0 && length <= max_raw_body_bytes) body->bytes.reserve(length + read_chunk_bytes / 16);

  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) stream = g_memory_input_stream_new();
  auto read = std::make_unique<BodyRead>();
  read->request.reset(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)));
  read->view.reset(WEBKIT_WEB_VIEW(g_object_ref(view)));
  read->stream.reset(stream);
  read->state = &state;
  read->command = std::move(std::get<std::string>(admitted));
  read->body = std::move(body);
  read_next(std::move(read));
}

void serve_asset(WebKitURISchemeRequest* request, const assets::AssetTable& assets, const char* path) {
  auto served = assets::serve_asset(assets, path ? path : "/");
  if (!served) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto* bytes_vector = new std::vector<std::uint8_t>(std::move(served->bytes));
  GBytes* bytes = g_bytes_new_with_free_func(
      bytes_vector->data(), bytes_vector->size(),
      [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, bytes_vector);
  const auto length = static_cast<gint64>(g_bytes_get_size(bytes));
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);

  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_response_set_content_type(response, served->content_type.c_str());
  // The page sees the type through fetch() only when it is also sent as a header.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", served->content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void serve_request(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto& state = *static_cast<const SchemeState*>(user_data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // Raw calls first: no asset can answer in their place.
  if (path && is_raw_call_path(path)) {
    serve_raw_call(request, state, path);
    return;
  }
  serve_asset(request, *state.assets, path);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const assets::AssetTable& assets, std::string key,
                           RawCallCallback on_raw_call) {
  auto* state = new SchemeState{&assets, std::move(key), std::move(on_raw_call)};
  webkit_web_context_register_uri_scheme(context, app_scheme, serve_request, state,
                                         [](gpointer data) { delete static_cast<SchemeState*>(data); });
  // Secure: pages get a secure context (crypto.subtle, Web Locks, the clipboard).
  // CORS-enabled: fetches to the back-end carry our origin, and navigations are not blocked.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);
}

}  // namespace balcora::framework
