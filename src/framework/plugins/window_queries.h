#pragma once
// The answers of the read-only window and web-view queries, without GTK: what the glue measured,
// shaped as the bridge answers it. Sizes and positions travel in physical pixels (GTK's logical
// pixels times the scale factor), so they agree with scale_factor.

#include "framework/app.h"
#include "framework/command.h"
#include "framework/context.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace balcora::framework::plugins {

struct LogicalSize {
  int width = 0;
  int height = 0;
};

struct LogicalPosition {
  int x = 0;
  int y = 0;
};

struct LogicalRect {
  LogicalPosition position;
  LogicalSize size;
};

struct MonitorFacts {
  std::optional<std::string> name;  // the model GTK reports, when it knows one
  LogicalRect geometry;
  LogicalRect work_area;
  int scale = 1;
};

// {width, height} and {x, y} in physical pixels.
Json physical_size(LogicalSize size, int scale);
Json physical_position(LogicalPosition position, int scale);

// {name, position, size, workArea: {position, size}, scaleFactor}; null for no monitor.
Json monitor_json(const std::optional<MonitorFacts>& monitor);

// "dark" when the desktop asks applications for a dark theme or its theme is a dark one.
std::string_view theme_of(bool prefer_dark, std::string_view theme_name);

// The label of the window a query names: its `label` argument, else the first window of the
// configuration (the only window the capability lets call at all).
std::variant<std::string, CommandError> queried_label(const AppContext& context, const CommandCall& call);

// The labels of the configured windows, in configuration order.
std::vector<std::string> window_labels(const AppContext& context);

// The labels of the configured windows that are open now, in configuration order.
std::vector<std::string> open_window_labels(AppHandle& app);

// [{label, windowLabel}] for the web views of these windows: each window's one web view carries
// the window's label.
Json webview_list(const std::vector<std::string>& window_labels);

// What the system's glue measures for the web-view plug-in: the size and the position of the
// queried window's web view, and the list of the open windows' web views.
struct WebViewMeasures {
  std::function<CommandResult(AppHandle& app, const CommandCall& call)> size;
  std::function<CommandResult(AppHandle& app, const CommandCall& call)> position;
  std::function<Json(AppHandle& app)> all;
};

// The "webview" plug-in (window_plugins.h) over the system's measures.
Plugin webview_plugin_measuring(WebViewMeasures measures);

}  // namespace balcora::framework::plugins
