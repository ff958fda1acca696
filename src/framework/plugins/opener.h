#pragma once
// Opening links and URLs in the desktop's default handler.

#include "framework/app.h"
#include "framework/plugins/url_scope.h"

#include <span>
#include <string_view>

namespace balcora::framework::plugins {

// The page script: a primary click on a link with target "_blank", or with Ctrl or Shift held,
// whose protocol is http, https, mailto or tel, goes to the default browser.
std::string_view opener_page_script();

// open_url opens a URL only when it is in the scope its grant names; `scopes` are the
// capability's numbered scopes (generated with the grant table) and must outlive the plug-in.
Plugin opener_plugin(std::span<const UrlScope> scopes);

}  // namespace balcora::framework::plugins
