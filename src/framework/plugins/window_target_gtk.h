#pragma once
// Internal to the window and web-view plug-ins: the GTK window a query names.

#include "framework/app.h"

#include <gtk/gtk.h>

#include <variant>

namespace balcora::framework::plugins {

std::variant<GtkWindow*, CommandError> queried_window(AppHandle& app, const CommandCall& call);

}  // namespace balcora::framework::plugins
