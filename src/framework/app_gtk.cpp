#include "framework/app.h"
#include "framework/bridge_protocol.h"
#include "framework/call_dispatch.h"
#include "framework/executable_path.h"
#include "framework/gobject_ptr.h"
#include "framework/webview_gtk.h"

#include <glib-unix.h>
#include <sodium.h>
#include <unistd.h>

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

// A fresh secret for the bridge in every process: only our pages are handed it.
std::string make_bridge_key() {
  if (sodium_init() < 0) return std::to_string(::getpid()) + "-" + std::to_string(g_get_monotonic_time());
  unsigned char raw[24];
  randombytes_buf(raw, sizeof raw);
  char hex[sizeof raw * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  return hex;
}

class GtkApp final : public AppHandle {
 public:
  GtkApp(AppContext context, std::vector<std::string> arguments, std::vector<Plugin>& plugins, CommandHandler& handler)
      : context_(std::move(context)), arguments_(std::move(arguments)), plugins_(plugins), handler_(handler) {}

  const AppContext& context() const override { return context_; }
  const std::vector<std::string>& arguments() const override { return arguments_; }
  ResourceTable& resources() override { return resources_; }

  WindowHandle* window(std::string_view label) override {
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second.get();
  }

  void emit(std::string_view window_label, std::string_view event, const Json& payload) override {
    auto* target = static_cast<GtkWindowHandle*>(window(window_label));
    if (!target) return;
    const std::string script = event_script(event, payload);
    webkit_web_view_evaluate_javascript(target->view(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  void set_logger(std::unique_ptr<log::Logger> logger) override { logger_ = std::move(logger); }

  void log(log::Level level, std::string_view target, std::string_view message) override {
    if (logger_) logger_->write(level, target, message);
  }

  void exit() override { gtk_main_quit(); }

  void restart() override {
    restart_requested_ = true;
    // From an idle callback, so the answer of the call that asked has left before the loop ends.
    g_idle_add(
        [](gpointer) -> gboolean {
          gtk_main_quit();
          return G_SOURCE_REMOVE;
        },
        nullptr);
  }

  bool restart_requested() const { return restart_requested_; }

  void create_windows(bool automation) {
    web_context_.reset(create_web_context(context_.config->identifier, automation));
    register_asset_scheme(web_context_.get(), context_.assets, bridge_key_,
                          [this](WebKitWebView* view, CommandCall call, ResponderPtr responder) {
                            const std::string* label = label_of(view);
                            if (!label) {
                              responder->respond(fail(not_allowed_text(call.name)));
                              return;
                            }
                            handle_call(*label, view, std::move(call), std::move(responder));
                          });

    std::vector<std::string> scripts;
    for (const auto& plugin : plugins_) scripts.insert(scripts.end(), plugin.page_scripts.begin(), plugin.page_scripts.end());

    for (std::size_t i = 0; i < context_.config->window_count; ++i) {
      const auto& config = context_.config->windows[i];
      WebKitUserContentManager* manager = webkit_user_content_manager_new();
      const std::string label(config.label);
      attach_bridge(manager, bridge_key_, scripts,
                    [this, label](WebKitWebView* view, CommandCall call, ResponderPtr responder) {
                      handle_call(label, view, std::move(call), std::move(responder));
                    });
      auto parts = create_window(web_context_.get(), manager, config, context_, automation);
      g_object_unref(manager);
      g_signal_connect(parts.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                         static_cast<GtkApp*>(self)->window_destroyed();
                       }),
                       this);
      auto handle = std::make_unique<GtkWindowHandle>(label, parts);
      for (auto& plugin : plugins_) {
        if (plugin.on_window_created) plugin.on_window_created(*this, *handle);
      }
      const std::string uri = std::string(app_origin) + "/" + std::string(config.url);
      webkit_web_view_load_uri(parts.view, uri.c_str());
      windows_.emplace(label, std::move(handle));
    }
    for (auto& [label, handle] : windows_) {
      auto* window = GTK_WIDGET(handle->native_window());
      // The window-state plug-in may have restored a hidden window; otherwise show it now.
      if (!g_object_get_data(G_OBJECT(window), "balcora-keep-hidden")) gtk_widget_show(window);
    }
  }

 private:
  void handle_call(const std::string& label, WebKitWebView*, CommandCall call, ResponderPtr responder) {
    dispatch_call(*this, plugins_, handler_, label, std::move(call), std::move(responder));
  }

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

 public:
  void count_windows() { open_windows_ = static_cast<int>(windows_.size()); }

 private:
  AppContext context_;
  std::vector<std::string> arguments_;
  ResourceTable resources_;
  std::vector<Plugin>& plugins_;
  CommandHandler& handler_;
  std::unique_ptr<log::Logger> logger_;
  GObjectPtr<WebKitWebContext> web_context_;
  std::map<std::string, std::unique_ptr<GtkWindowHandle>> windows_;
  std::string bridge_key_ = make_bridge_key();
  int open_windows_ = 0;
  bool restart_requested_ = false;
};

// Starts `executable` with this start's arguments. The path was resolved when this process
// started, so after an update it names the new file, not the replaced one this process runs.
void restart_process(const std::filesystem::path& executable, const std::vector<std::string>& arguments) {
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

}  // namespace

bool automation_requested() {
  // WebKitWebDriver starts the browser with the address of its inspector server in the
  // environment. Driving the window is honoured only when the test environment also asks for it.
  const char* allowed = g_getenv("BALCORA_ALLOW_AUTOMATION");
  return allowed && std::string_view(allowed) == "1" && g_getenv("WEBKIT_INSPECTOR_SERVER");
}

AppBuilder& AppBuilder::plugin(Plugin plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

AppBuilder& AppBuilder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

AppBuilder& AppBuilder::setup(SetupStep step) {
  setup_ = std::move(step);
  return *this;
}

std::optional<std::string> AppBuilder::run(AppContext context, int argc, char** argv) {
  const bool automation = automation_requested();
  // Resolved now: once an update has replaced the file, /proc/self/exe names the old one.
  const auto executable = executable_path();
  const std::vector<std::string> arguments(argv, argv + argc);
  if (!gtk_init_check(nullptr, nullptr)) return std::string("failed to initialise GTK (is there a display?)");

  bool restart = false;
  {
    GtkApp app(std::move(context), arguments, plugins_, handler_);
    for (auto& plugin : plugins_) {
      if (plugin.on_start && !plugin.on_start(app)) return std::nullopt;
    }
    app.create_windows(automation);
    app.count_windows();
    if (setup_) setup_(app);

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

    // The plug-ins let go of what the next process needs (the single-instance socket) first.
    for (auto& plugin : plugins_) {
      if (plugin.on_exit) plugin.on_exit(app);
    }
    restart = app.restart_requested();
  }
  if (restart) {
    if (executable) {
      restart_process(*executable, arguments);
    } else {
      g_printerr("restart failed: the executable's path is unknown\n");
    }
  }
  return std::nullopt;
}

}  // namespace balcora::framework
