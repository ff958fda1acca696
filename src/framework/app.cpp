// The one start-up order, the same on every system, over the system's backend (app_backend.h):
// the plug-ins' start, the bridge key, the windows, the set-up step, the event loop, the
// plug-ins' exit, then the restart when one was asked for.

#include "framework/app.h"

#include "framework/app_backend.h"
#include "framework/bridge_protocol.h"
#include "framework/call_dispatch.h"

#include <array>

namespace balcora::framework {
namespace {

constexpr std::string_view app_log_target = "vendalume_desktop";

// A fresh secret for the bridge in every process, from the system's random source only: a
// guessable key would let any page that learns the scheme call the shell.
std::optional<std::string> make_bridge_key(const RandomSource& random, std::string& key) {
  std::array<std::uint8_t, 24> raw{};
  if (auto error = random(raw)) return error;
  constexpr char digits[] = "0123456789abcdef";
  key.clear();
  for (const auto byte : raw) {
    key += digits[byte >> 4];
    key += digits[byte & 15];
  }
  return std::nullopt;
}

}  // namespace

AppHandle::AppHandle(AppContext context, std::vector<std::string> arguments, AppBackend& backend)
    : context_(std::move(context)), arguments_(std::move(arguments)), backend_(backend) {}

WindowHandle* AppHandle::window(std::string_view label) { return backend_.window(label); }

void AppHandle::emit(std::string_view window_label, std::string_view event, const Json& payload) {
  backend_.run_script(window_label, event_script(event, payload));
}

// Lines logged before the logging plug-in has started (an earlier plug-in's) wait for it.
void AppHandle::set_logger(std::unique_ptr<log::Logger> logger) {
  std::lock_guard lock(log_mutex_);
  logger_ = std::move(logger);
  if (logger_) {
    for (const auto& line : early_lines_) logger_->write(line.level, line.target, line.message);
  }
  early_lines_.clear();
}

void AppHandle::log(log::Level level, std::string_view target, std::string_view message) {
  std::lock_guard lock(log_mutex_);
  if (logger_) {
    logger_->write(level, target, message);
  } else if (early_lines_.size() < max_early_lines) {
    early_lines_.push_back({level, std::string(target), std::string(message)});
  }
}

void AppHandle::exit() { backend_.quit(); }

void AppHandle::restart() {
  restart_requested_ = true;
  backend_.quit();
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

std::optional<std::string> AppBuilder::run_with(AppBackend& backend, AppContext context,
                                                std::vector<std::string> arguments, const RandomSource& random) {
  AppHandle app(std::move(context), std::move(arguments), backend);
  for (auto& plugin : plugins_) {
    // A plug-in that ends the start (a second instance handing over) ends it quietly.
    if (plugin.on_start && !plugin.on_start(app)) return std::nullopt;
  }

  std::optional<StartFailure> failure;
  std::string bridge_key;
  if (auto error = make_bridge_key(random, bridge_key)) {
    failure = StartFailure{"no bridge key from the system's random source: " + *error};
  } else {
    WindowsRequest request;
    request.bridge_key = std::move(bridge_key);
    for (const auto& plugin : plugins_) {
      request.page_scripts.insert(request.page_scripts.end(), plugin.page_scripts.begin(), plugin.page_scripts.end());
    }
    request.route = [this, &app](const std::string& label, CommandCall call, ResponderPtr responder) {
      dispatch_call(app, plugins_, handler_, label, std::move(call), std::move(responder));
    };
    request.log = [&app](log::Level level, std::string_view message) {
      app.log(level, "vendalume_desktop::webview", message);
    };
    request.created = [this, &app](WindowHandle& window) {
      for (auto& plugin : plugins_) {
        if (plugin.on_window_created) plugin.on_window_created(app, window);
      }
    };
    failure = backend.open_windows(app.context(), std::move(request));
  }
  if (!failure) {
    // Once the windows exist: the set-up step may look for them.
    if (setup_) setup_(app);
    failure = backend.run_loop();
  }
  if (failure) {
    if (failure->web_view_missing) {
      app.log(log::Level::error, app_log_target,
              "the window cannot open without the WebView2 runtime: " + failure->reason);
      backend.tell_web_view_missing();
    } else {
      app.log(log::Level::error, app_log_target, "the start ended: " + failure->reason);
    }
  }
  backend.close_windows();
  // The plug-ins let go of what the next process needs (the single-instance objects) first.
  for (auto& plugin : plugins_) {
    if (plugin.on_exit) plugin.on_exit(app);
  }
  if (failure) return failure->reason;
  if (app.restart_requested()) backend.restart_process();
  return std::nullopt;
}

}  // namespace balcora::framework
