#pragma once
// Handing a URL to the desktop's default handler (the browser, the mail program, the dialler).

#include <optional>
#include <string>

namespace balcora::framework::plugins {

// Answers the system's error text, or nothing once the handler has it.
std::optional<std::string> open_with_default_handler(const std::string& url);

}  // namespace balcora::framework::plugins
