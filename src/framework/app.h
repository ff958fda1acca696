#pragma once
// Our desktop framework's application: a builder that takes the plug-ins, the command handler
// and the set-up step, then creates the configured windows and runs the event loop.
// This header has no toolkit include; the start-up order lives in app.cpp, over the system's
// backend (app_backend.h).

#include "framework/command.h"
#include "framework/context.h"
#include "framework/plugins/log.h"
#include "framework/resources.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace balcora::framework {

class WindowHandle {
 public:
  virtual ~WindowHandle() = default;
  virtual std::string_view label() const = 0;
  virtual void unminimize() = 0;
  virtual void show() = 0;
  virtual void set_focus() = 0;
  // The GtkWindow*, for the plug-ins that are GTK glue themselves.
  virtual void* native_window() = 0;
};

class AppBackend;

// The handle the plug-ins and the command handler see: what every application has, written once
// and the same on every system, with the windows and the event loop left to the system's backend
// (app_backend.h). A test hands it a backend without windows.
class AppHandle final {
 public:
  AppHandle(AppContext context, std::vector<std::string> arguments, AppBackend& backend);
  AppHandle(const AppHandle&) = delete;
  AppHandle& operator=(const AppHandle&) = delete;

  const AppContext& context() const { return context_; }
  // The command line of this start (the plug-ins read it; the program itself takes no options).
  const std::vector<std::string>& arguments() const { return arguments_; }
  // The handles the pages hold on shell-side objects.
  ResourceTable& resources() { return resources_; }
  // The window with this label, or null.
  WindowHandle* window(std::string_view label);
  // Sends an event to the pages of a window: listeners registered through the bridge receive it.
  void emit(std::string_view window_label, std::string_view event, const Json& payload);
  // Sends one message to a channel the page opened with __BALCORA__.channel().
  void emit_to_channel(std::string_view window_label, long long channel_id, const Json& payload) {
    emit(window_label, "__channel:" + std::to_string(channel_id), payload);
  }
  // Installs the logging facility (the logging plug-in does this); lines before it are kept for it.
  void set_logger(std::unique_ptr<log::Logger> logger);
  void log(log::Level level, std::string_view target, std::string_view message);
  // Ends the event loop; the process ends with it.
  void exit();
  // Starts the executable anew, then ends this process.
  void restart();
  // Whether restart() was asked for: the start-up order restarts once the plug-ins have ended.
  bool restart_requested() const { return restart_requested_; }

 private:
  struct EarlyLine {
    log::Level level;
    std::string target;
    std::string message;
  };
  static constexpr std::size_t max_early_lines = 64;

  AppContext context_;
  std::vector<std::string> arguments_;
  AppBackend& backend_;
  ResourceTable resources_;
  std::mutex log_mutex_;  // lines come from any thread
  std::unique_ptr<log::Logger> logger_;
  std::vector<EarlyLine> early_lines_;
  bool restart_requested_ = false;
};

struct Plugin {
  std::string name;
  // Scripts injected into every page of the application's own origin, after the bridge.
  std::vector<std::string> page_scripts;
  // Runs before the windows exist; false ends the process quietly (a second instance).
  std::function<bool(AppHandle&)> on_start;
  // Runs for each window once it exists and before it is shown.
  std::function<void(AppHandle&, WindowHandle&)> on_window_created;
  // Handles "plugin:<name>|<command>" calls that passed the capability check; false = not offered.
  std::function<bool(AppHandle&, const CommandCall&, int scope, ResponderPtr)> invoke;
  // Runs once when the event loop has ended.
  std::function<void(AppHandle&)> on_exit;
};

// Handles the program's own commands; false means "not one of mine".
using CommandHandler = std::function<bool(AppHandle&, const CommandCall&, ResponderPtr)>;
using SetupStep = std::function<void(AppHandle&)>;

// Fills its bytes from the system's random source; the error text when it cannot.
using RandomSource = std::function<std::optional<std::string>(std::span<std::uint8_t>)>;

class AppBuilder {
 public:
  AppBuilder& plugin(Plugin plugin);
  AppBuilder& invoke_handler(CommandHandler handler);
  AppBuilder& setup(SetupStep step);
  // Runs until the last window closes; answers the framework's error when it cannot build or run.
  std::optional<std::string> run(AppContext context, int argc, char** argv);
  // The start-up order over a given backend: the plug-ins' start, the bridge key, the windows,
  // the set-up step, the loop, the plug-ins' exit, then the restart when one was asked for.
  std::optional<std::string> run_with(AppBackend& backend, AppContext context, std::vector<std::string> arguments,
                                      const RandomSource& random);

 private:
  std::vector<Plugin> plugins_;
  CommandHandler handler_;
  SetupStep setup_;
};

}  // namespace balcora::framework
