#include "framework/app.h"
#include "framework/app_backend.h"
#include "framework/bridge_protocol.h"
#include "framework/executable_path.h"
#include "framework/gobject_ptr.h"
#include "framework/webview_gtk.h"

#include <glib-unix.h>

#include <csignal>

#include <filesystem>
#include <map>

namespace balcora::framework {
namespace {

class GtkWindowHandle final : public WindowHandle {
 public:
  GtkWindowHandle(std::string label, WindowParts parts) : label_(std::move(label)), parts_(parts) {}
  std::string_view label() const override { return label_; }
  void unminimize() override { gtk_window_deiconify(parts_.window); }
  void show() override { gtk_widget_show(GTK_WIDGET(parts_.window)); }
  void set_focus() override { gtk_window_present(parts_.window); }
  void* native_window() override { return parts_.window; }
  WebKitWebView* view() const { return parts_.view; }

 private:
  std::string label_;
  WindowParts parts_;
};

// Starts `executable` with this start's arguments. The path was resolved when this process
// started, so after an update it names the new file, not the replaced one this process runs.
void start_again(const std::filesystem::path& executable, const std::vector<std::string>& arguments) {
  std::vector<std::string> owned;
  owned.push_back(executable.string());
  if (!arguments.empty()) owned.insert(owned.end(), arguments.begin() + 1, arguments.end());
  std::vector<char*> argv;
  for (auto& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  GError* error = nullptr;
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
    GErrorPtr owned_error(error);
    g_printerr("restart failed: %s\n", owned_error ? owned_error->message : "unknown error");
  }
}

class GtkBackend final : public AppBackend {
 public:
  GtkBackend(std::optional<std::filesystem::path> executable, std::vector<std::string> arguments, bool automation)
      : executable_(std::move(executable)), arguments_(std::move(arguments)), automation_(automation) {}

  std::optional<StartFailure> open_windows(const AppContext& context, WindowsRequest request) override {
    request_ = std::move(request);
    web_context_.reset(create_web_context(context.config->identifier, automation_));
    register_asset_scheme(web_context_.get(), context.assets, request_.bridge_key,
                          [this](WebKitWebView* view, CommandCall call, ResponderPtr responder) {
                            const std::string* label = label_of(view);
                            if (!label) {
                              responder->respond(fail(not_allowed_text(call.name)));
                              return;
                            }
                            request_.route(*label, std::move(call), std::move(responder));
                          });

    for (std::size_t i = 0; i < context.config->window_count; ++i) {
      const auto& config = context.config->windows[i];
      WebKitUserContentManager* manager = webkit_user_content_manager_new();
      const std::string label(config.label);
      attach_bridge(manager, request_.bridge_key, request_.page_scripts,
                    [this, label](WebKitWebView*, CommandCall call, ResponderPtr responder) {
                      request_.route(label, std::move(call), std::move(responder));
                    });
      auto parts = create_window(web_context_.get(), manager, config, context, automation_);
      g_object_unref(manager);
      g_signal_connect(parts.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                         static_cast<GtkBackend*>(self)->window_destroyed();
                       }),
                       this);
      auto handle = std::make_unique<GtkWindowHandle>(label, parts);
      request_.created(*handle);
      const std::string uri = std::string(app_origin) + "/" + std::string(config.url);
      webkit_web_view_load_uri(parts.view, uri.c_str());
      windows_.emplace(label, std::move(handle));
    }
    for (auto& [label, handle] : windows_) {
      auto* window = GTK_WIDGET(handle->native_window());
      // The window-state plug-in may have restored a hidden window; otherwise show it now.
      if (!g_object_get_data(G_OBJECT(window), "balcora-keep-hidden")) gtk_widget_show(window);
    }
    open_windows_ = static_cast<int>(windows_.size());
    return std::nullopt;
  }

  WindowHandle* window(std::string_view label) override {
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second.get();
  }

  void run_script(std::string_view label, std::string script) override {
    auto* target = static_cast<GtkWindowHandle*>(window(label));
    if (!target) return;
    webkit_web_view_evaluate_javascript(target->view(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  std::optional<StartFailure> run_loop() override {
    // A polite stop (the session ending, a service manager) ends the loop, so plug-ins save.
    auto quit = +[](gpointer) -> gboolean {
      gtk_main_quit();
      return G_SOURCE_CONTINUE;
    };
    const guint term_source = g_unix_signal_add(SIGTERM, quit, nullptr);
    const guint int_source = g_unix_signal_add(SIGINT, quit, nullptr);
    gtk_main();
    g_source_remove(term_source);
    g_source_remove(int_source);
    return std::nullopt;
  }

  void quit() override {
    // From an idle callback, so the answer of the call that asked has left before the loop ends.
    g_idle_add(
        [](gpointer) -> gboolean {
          gtk_main_quit();
          return G_SOURCE_REMOVE;
        },
        nullptr);
  }

  void close_windows() override {}

  // WebKitGTK is a package dependency: it cannot be missing while this runs.
  void tell_web_view_missing() override {}

  void restart_process() override {
    if (!executable_) {
      g_printerr("restart failed: the executable's path is unknown\n");
      return;
    }
    start_again(*executable_, arguments_);
  }

 private:
  // The label of the window that shows `view`; null for a view that is not one of ours.
  const std::string* label_of(WebKitWebView* view) const {
    for (const auto& [label, handle] : windows_) {
      if (handle->view() == view) return &label;
    }
    return nullptr;
  }

  void window_destroyed() {
    if (--open_windows_ <= 0) gtk_main_quit();
  }

  std::optional<std::filesystem::path> executable_;
  std::vector<std::string> arguments_;
  bool automation_;
  WindowsRequest request_;
  GObjectPtr<WebKitWebContext> web_context_;
  std::map<std::string, std::unique_ptr<GtkWindowHandle>> windows_;
  int open_windows_ = 0;
};

}  // namespace

bool automation_requested() {
  // WebKitWebDriver starts the browser with the address of its inspector server in the
  // environment. Driving the window is honoured only when the test environment also asks for it.
  const char* allowed = g_getenv("BALCORA_ALLOW_AUTOMATION");
  return allowed && std::string_view(allowed) == "1" && g_getenv("WEBKIT_INSPECTOR_SERVER");
}

std::variant<SystemStart, std::string> start_system(int argc, char** argv) {
  const bool automation = automation_requested();
  // Resolved now: once an update has replaced the file, /proc/self/exe names the old one.
  auto executable = executable_path();
  std::vector<std::string> arguments(argv, argv + argc);
  if (!gtk_init_check(nullptr, nullptr)) return std::string("failed to initialise GTK (is there a display?)");
  return SystemStart{std::make_unique<GtkBackend>(std::move(executable), arguments, automation), arguments};
}

}  // namespace balcora::framework
