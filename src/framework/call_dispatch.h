#pragma once
// Where a page's call goes once its web view has handed it over, the same on every system: the
// window's capability first, then the plug-in it names or the program's own command handler.

#include "framework/app.h"

#include <span>
#include <string_view>

namespace balcora::framework {

// Answers the capability's refusal, or hands the call on; the not-found text when nobody takes it.
void dispatch_call(AppHandle& app, std::span<Plugin> plugins, const CommandHandler& handler,
                   std::string_view window_label, CommandCall call, ResponderPtr responder);

}  // namespace balcora::framework
