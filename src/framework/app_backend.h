#pragma once
// What each system gives the one start-up order (app.cpp): its windows and its event loop.
// The GTK backend lives in app_gtk.cpp, the Win32 one in app_win32.cpp; the order itself,
// the plug-ins' calls and the members every application handle has are written once, in app.cpp.

#include "framework/app.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace balcora::framework {

// Why a start ended before or during its event loop.
struct StartFailure {
  std::string reason;
  // The web view's runtime (or the loader that finds it) is not installed: the one failure the
  // user can remedy by installing it, and the only one told so.
  bool web_view_missing = false;
};

// Hands one call from the window labelled `label` to the plug-ins and the command handler.
using CallRoute = std::function<void(const std::string& label, CommandCall call, ResponderPtr responder)>;

struct WindowsRequest {
  // This process's secret: only messages that carry it are taken as calls.
  std::string bridge_key;
  // The plug-ins' page scripts, injected after the bridge's own.
  std::vector<std::string> page_scripts;
  CallRoute route;
  // Runs for each window once it exists and before it is first shown.
  std::function<void(WindowHandle&)> created;
  // A line of the windows' own in the application's log (a web view recovering); from any thread.
  std::function<void(log::Level level, std::string_view message)> log;
};

class AppBackend {
 public:
  virtual ~AppBackend() = default;
  // Makes every window the configuration lists; the failure when one cannot be made.
  virtual std::optional<StartFailure> open_windows(const AppContext& context, WindowsRequest request) = 0;
  virtual WindowHandle* window(std::string_view label) = 0;
  // Runs a script in the page of the window labelled `label`; from any thread.
  virtual void run_script(std::string_view label, std::string script) = 0;
  // Runs the event loop until quit() or the last window closes; the failure that ended it.
  virtual std::optional<StartFailure> run_loop() = 0;
  // Ends the loop once the current call has been answered; from the loop's thread.
  virtual void quit() = 0;
  virtual void close_windows() = 0;
  // Tells the user to install the web view's runtime (a message box where there is one).
  virtual void tell_web_view_missing() = 0;
  // Starts the executable anew with this start's arguments; this process then ends.
  virtual void restart_process() = 0;
};

// The system's backend and this start's command line as UTF-8 texts.
struct SystemStart {
  std::unique_ptr<AppBackend> backend;
  std::vector<std::string> arguments;
};

// Defined by the system's backend. The error text when the system's window toolkit cannot start.
std::variant<SystemStart, std::string> start_system(int argc, char** argv);

}  // namespace balcora::framework
