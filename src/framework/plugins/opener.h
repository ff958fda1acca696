#pragma once
// Opening links and URLs in the desktop's default handler.

#include "framework/app.h"

#include <span>
#include <string_view>

namespace balcora::framework::plugins {

// The page script: a primary click on a link with target "_blank", or with Ctrl or Shift held,
// whose protocol is http, https, mailto or tel, goes to the default browser.
std::string_view opener_page_script();

// "*" matches any run of characters; everything else matches itself.
bool url_matches_pattern(std::string_view url, std::string_view pattern);

// The URL patterns that the numbered scopes of the capability allow.
std::span<const std::string_view> opener_scope(int scope);

Plugin opener_plugin();

}  // namespace balcora::framework::plugins
