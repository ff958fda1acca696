#include "framework/asset_server.h"
#include "framework/webview_gtk.h"

namespace balcora::framework {
namespace {

void serve_request(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto& assets = *static_cast<const assets::AssetTable*>(user_data);
  const char* path = webkit_uri_scheme_request_get_path(request);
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

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const assets::AssetTable& assets) {
  webkit_web_context_register_uri_scheme(context, app_scheme, serve_request,
                                         const_cast<assets::AssetTable*>(&assets), nullptr);
  // Secure: pages get a secure context (crypto.subtle, Web Locks, the clipboard).
  // CORS-enabled: fetches to the back-end carry our origin, and navigations are not blocked.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);
}

}  // namespace balcora::framework
