#include "framework/interface_language.h"
#include "framework/navigation_policy.h"
#include "framework/plugins/default_handler.h"
#include "framework/webview_gtk.h"
#include "platform/folders.h"

namespace balcora::framework {
namespace {

void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session, gpointer user_data) {
  auto* app_context = static_cast<const AppContext*>(user_data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(app_context->config->product_name).c_str());
  webkit_application_info_set_version(info, static_cast<guint64>(app_context->version.major),
                                      static_cast<guint64>(app_context->version.minor),
                                      static_cast<guint64>(app_context->version.patch));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The session drives the window the configuration created; it never opens windows of its own.
  g_signal_connect(session, "create-web-view",
                   G_CALLBACK(+[](WebKitAutomationSession*, gpointer view) -> WebKitWebView* {
                     return WEBKIT_WEB_VIEW(view);
                   }),
                   g_object_get_data(G_OBJECT(context), "balcora-automation-view"));
}

// Keeps the window in the app's origin (navigation_policy.h); an address for the browser goes there.
gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  auto* navigation = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(navigation));
  const char* current = webkit_web_view_get_uri(view);
  const bool scripted = webkit_navigation_action_get_navigation_type(navigation) == WEBKIT_NAVIGATION_TYPE_OTHER &&
                        !webkit_navigation_action_is_redirect(navigation);
  const NavigationRequest request{
      target ? target : "", current ? current : "",
      type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? NavigationKind::new_window : NavigationKind::any_frame,
      scripted && webkit_navigation_action_is_user_gesture(navigation)};
  switch (judge_navigation(request, app_origin)) {
    case NavigationVerdict::go:
      return FALSE;
    case NavigationVerdict::open_outside:
      webkit_policy_decision_ignore(decision);
      if (auto error = plugins::open_with_default_handler(std::string(request.target))) {
        g_printerr("could not open %s in the default browser: %s\n", std::string(request.target).c_str(), error->c_str());
      }
      return TRUE;
    case NavigationVerdict::refuse:
      g_printerr("the window did not go to %s: not an address of the app\n", std::string(request.target).c_str());
      webkit_policy_decision_ignore(decision);
      return TRUE;
  }
  return FALSE;
}

GdkPixbuf* icon_pixbuf(const platform::RgbaImage& image) {
  auto* copy = new std::vector<std::uint8_t>(image.pixels);
  return gdk_pixbuf_new_from_data(
      copy->data(), GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height, image.width * 4,
      [](guchar*, gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, copy);
}

}  // namespace

WebKitWebContext* create_web_context(std::string_view identifier, bool automation) {
  // Persistent storage: localStorage, IndexedDB and the caches survive a restart.
  const auto data_dir = platform::data_folder(identifier) / "webview";
  const auto cache_dir = platform::cache_folder(identifier) / "webview";
  WebKitWebsiteDataManager* data_manager = webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
  g_object_unref(data_manager);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  // Set before the first page loads: the web process reads it when it starts.
  const std::string language(interface_language);
  const char* languages[] = {language.c_str(), nullptr};
  webkit_web_context_set_preferred_languages(context, languages);
  if (automation) webkit_web_context_set_automation_allowed(context, TRUE);
  return context;
}

WindowParts create_window(WebKitWebContext* context, WebKitUserContentManager* manager, const config::WindowConfig& config,
                          const AppContext& app_context, bool automation) {
  if (automation) {
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started),
                     const_cast<AppContext*>(&app_context));
  }
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            manager, "is-controlled-by-automation", automation ? TRUE : FALSE,
                                            nullptr));
  g_object_set_data(G_OBJECT(manager), "balcora-view", view);
  if (automation) g_object_set_data(G_OBJECT(context), "balcora-automation-view", view);

  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // No back/forward page cache: a page kept there stays alive, suspended, and its open
  // IndexedDB transactions block every write of the page that replaced it. The interface moves
  // between its pages itself, so nothing is gained from keeping old ones.
  webkit_settings_set_enable_page_cache(settings, FALSE);

  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);

  // Clipboard reads ask for permission; the app's own pages may read what the user copied.
  g_signal_connect(view, "permission-request",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* request, gpointer) -> gboolean {
                     if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) {
                       webkit_permission_request_allow(request);
                       return TRUE;
                     }
                     return FALSE;
                   }),
                   nullptr);

  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, std::string(config.title).c_str());
  gtk_window_set_default_size(window, config.width, config.height);
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  if (config.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  if (app_context.window_icon) {
    GdkPixbuf* icon = icon_pixbuf(*app_context.window_icon);
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);
  }
  // A web process that crashed or was ended by the system leaves the view blank: the page is
  // loaded again in a new one. Only an end that we asked for ourselves is left alone.
  g_signal_connect(view, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
                     if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
                     g_printerr("the page's web process ended (%s); loading the page again\n",
                                reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory limit" : "crash");
                     webkit_web_view_reload(view);
                   }),
                   nullptr);
  // window.close() or a driving session closing the page closes the window.
  g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer window) {
                     gtk_widget_destroy(GTK_WIDGET(window));
                   }),
                   window);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show(GTK_WIDGET(view));
  return {window, view};
}

}  // namespace balcora::framework
