#pragma once
// Native dialogs. The page's alert and confirm are routed to the dialog's message command.

#include "framework/app.h"

namespace balcora::framework::plugins {

std::string_view dialog_page_script();

Plugin dialog_plugin();

}  // namespace balcora::framework::plugins
