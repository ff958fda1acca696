#pragma once
// A numbered scope of the resolved capability for a command that takes a URL (the opener's
// open_url): the URL patterns it allows and those it denies. The scopes are constant data,
// generated with the grant table; a grant names its scope by number.

#include <span>
#include <string_view>

namespace balcora::framework::plugins {

struct UrlScope {
  std::span<const std::string_view> allow;
  std::span<const std::string_view> deny;
};

// "*" matches any run of characters; everything else matches itself.
bool url_matches_pattern(std::string_view url, std::string_view pattern);

// A URL is in the scope when an allow pattern matches it and no deny pattern does.
bool url_in_scope(const UrlScope& scope, std::string_view url);

// Scope `number` (1-based) of `scopes`; null for 0 (no scope) and for numbers it does not have.
const UrlScope* find_url_scope(std::span<const UrlScope> scopes, int number);

}  // namespace balcora::framework::plugins
