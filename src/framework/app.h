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

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  virtual const AppContext& context() const = 0;
  // The command line of this start (the plug-ins read it; the program itself takes no options).
  virtual const std::vector<std::string>& arguments() const = 0;
  // The handles the pages hold on shell-side objects.
  virtual ResourceTable& resources() = 0;
  // The window with this label, or null.
  virtual WindowHandle* window(std::string_view label) = 0;
  // Sends an event to the pages of a window: listeners registered through the bridge receive it.
  virtual void emit(std::string_view window_label, std::string_view event, const Json& payload) = 0;
  // Sends one message to a channel the page opened with __BALCORA__.channel().
  void emit_to_channel(std::string_view window_label, long long channel_id, const Json& payload) {
    emit(window_label, "__channel:" + std::to_string(channel_id), payload);
  }
  // Installs the logging facility (the logging plug-in does this); lines before it are kept for it.
  virtual void set_logger(std::unique_ptr<log::Logger> logger) = 0;
  virtual void log(log::Level level, std::string_view target, std::string_view message) = 0;
  // Ends the event loop; the process ends with it.
  virtual void exit() = 0;
  // Starts the executable anew, then ends this process.
  virtual void restart() = 0;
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

class AppBackend;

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
