/*
 * Turns the loosely typed JSON of a save command into a checked request, and holds two small text
 * helpers for the dialog. Reading stops at the first value of a wrong type and returns the refusal
 * text in place of the request, so a caller gets no half-read request.
 */
#include "framework/plugins/save_dialog_request.h"

#include <cctype>

namespace balcora::framework::plugins {
namespace {

std::string refusal(std::string_view problem) {
  return "invalid args `options` for command `save`: " + std::string(problem);
}

}  // namespace

std::variant<SaveDialogRequest, std::string> read_save_dialog_request(const Json& args) {
  SaveDialogRequest request;
  const auto options = args.find("options");
  // Null counts as absent, here and for the members below.
  if (options == args.end() || options->is_null()) return request;
  if (!options->is_object()) return refusal("expected an object");

  if (const auto title = options->find("title"); title != options->end() && !title->is_null()) {
    if (!title->is_string()) return refusal("`title` must be a string");
    request.title = title->get<std::string>();
  }
  if (const auto path = options->find("defaultPath"); path != options->end() && !path->is_null()) {
    if (!path->is_string()) return refusal("`defaultPath` must be a string");
    const auto text = path->get<std::string>();
    const auto slash = text.rfind('/');
    if (slash == std::string::npos) {
      request.default_name = text;
    } else {
      // Only an absolute folder means something to the dialog; a relative one is dropped.
      if (text.front() == '/') request.default_folder = slash == 0 ? "/" : text.substr(0, slash);
      // "/home/a/x.csv" gives folder "/home/a" and name "x.csv"; "/x.csv" gives folder "/".
      // "docs/x.csv" keeps only the name, and a trailing slash leaves the name empty.
      request.default_name = text.substr(slash + 1);
    }
  }
  if (const auto filters = options->find("filters"); filters != options->end() && !filters->is_null()) {
    if (!filters->is_array()) return refusal("`filters` must be an array");
    for (const auto& filter : *filters) {
      // One malformed filter refuses the whole request rather than being skipped.
      const auto name = filter.find("name");
      const auto extensions = filter.find("extensions");
      if (!filter.is_object() || name == filter.end() || !name->is_string() || extensions == filter.end() ||
          !extensions->is_array()) {
        return refusal("each filter needs a `name` and an array of `extensions`");
      }
      FileFilter read{name->get<std::string>(), {}};
      for (const auto& extension : *extensions) {
        if (!extension.is_string()) return refusal("the `extensions` of a filter must be strings");
        read.extensions.push_back(extension.get<std::string>());
      }
      request.filters.push_back(std::move(read));
    }
  }
  return request;
}

std::string extension_glob(std::string_view extension) {
  std::string glob = "*.";
  for (const char c : extension) {
    // isalpha and its kin are undefined for negative values, which a plain char can hold.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      // Only letters get a bracket pair: "7z" becomes "*.7[zZ]".
      glob += '[';
      glob += static_cast<char>(std::tolower(u));
      glob += static_cast<char>(std::toupper(u));
      glob += ']';
    } else {
      glob += c;
    }
  }
  return glob;
}

std::optional<std::string> stubbed_save_answer(std::string_view answer_file_content) {
  // Without a newline, find() gives npos and substr() takes the whole content.
  const auto line = answer_file_content.substr(0, answer_file_content.find('\n'));
  if (line.empty()) return std::nullopt;
  return std::string(line);
}

}  // namespace balcora::framework::plugins
