/*
 * Turns measured sizes, positions and monitor facts into JSON answers, and works out which window
 * a query means. Scaling happens in physical_size and physical_position, on which the monitor
 * answer is built, so a caller that already holds physical pixels passes a scale of 1. Labels come
 * from the call or the configuration, and the open ones are found by asking the app for each
 * configured label. The web-view plug-in only dispatches on the command name and leaves measuring
 * to the functions it is given.
 */
#include "framework/plugins/window_queries.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace balcora::framework::plugins {
namespace {

Json rect_json(const LogicalRect& rect, int scale) {
  Json json = Json::object();
  json["position"] = physical_position(rect.position, scale);
  json["size"] = physical_size(rect.size, scale);
  return json;
}

}  // namespace

Json physical_size(LogicalSize size, int scale) {
  Json json = Json::object();
  // Logical 800 x 600 at scale 2 answers 1600 x 1200.
  json["width"] = size.width * scale;
  json["height"] = size.height * scale;
  return json;
}

Json physical_position(LogicalPosition position, int scale) {
  Json json = Json::object();
  json["x"] = position.x * scale;
  json["y"] = position.y * scale;
  return json;
}

Json monitor_json(const std::optional<MonitorFacts>& monitor) {
  if (!monitor) return nullptr;
  Json json = Json::object();
  // The key is present even without a name, holding null, so the answer keeps one shape.
  json["name"] = monitor->name ? Json(*monitor->name) : Json(nullptr);
  json["position"] = physical_position(monitor->geometry.position, monitor->scale);
  json["size"] = physical_size(monitor->geometry.size, monitor->scale);
  json["workArea"] = rect_json(monitor->work_area, monitor->scale);
  json["scaleFactor"] = monitor->scale;
  return json;
}

std::string_view theme_of(bool prefer_dark, std::string_view theme_name) {
  std::string lower(theme_name);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Dark variants are named so by convention: "Adwaita-dark", "Yaru-dark".
  return prefer_dark || lower.find("dark") != std::string::npos ? "dark" : "light";
}

// A `label` of the wrong type is an error and does not fall back to the first window. A string is
// returned as given, without checking that such a window exists.
std::variant<std::string, CommandError> queried_label(const AppContext& context, const CommandCall& call) {
  const auto label = call.args.find("label");
  if (label != call.args.end()) {
    if (!label->is_string()) {
      return CommandError{"invalid args `label` for command `" + call.name + "`: expected a string"};
    }
    return label->get<std::string>();
  }
  if (context.config->window_count == 0) return CommandError{"the configuration has no window"};
  return std::string(context.config->windows[0].label);
}

std::vector<std::string> window_labels(const AppContext& context) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < context.config->window_count; ++i) labels.emplace_back(context.config->windows[i].label);
  return labels;
}

std::vector<std::string> open_window_labels(AppHandle& app) {
  std::vector<std::string> labels;
  for (auto& label : window_labels(app.context())) {
    // Moving the label is fine because window_labels returned a fresh vector that nothing else
    // uses.
    if (app.window(label)) labels.push_back(std::move(label));
  }
  return labels;
}

Json webview_list(const std::vector<std::string>& window_labels) {
  Json views = Json::array();
  for (const auto& label : window_labels) {
    Json view = Json::object();
    view["label"] = label;
    view["windowLabel"] = label;
    views.push_back(std::move(view));
  }
  return views;
}

Plugin webview_plugin_measuring(WebViewMeasures measures) {
  Plugin plugin;
  plugin.name = "webview";
  // The closure takes over the measures, so they live as long as the plug-in's invoke. For an
  // unknown command it returns false and leaves the responder unanswered.
  plugin.invoke = [measures = std::move(measures)](AppHandle& app, const CommandCall& call, int,
                                                   ResponderPtr responder) {
    if (call.name == "webview_size") {
      responder->respond(measures.size(app, call));
    } else if (call.name == "webview_position") {
      responder->respond(measures.position(app, call));
    } else if (call.name == "get_all_webviews") {
      responder->respond(ok(measures.all(app)));
    } else {
      return false;
    }
    return true;
  };
  return plugin;
}

}  // namespace balcora::framework::plugins
