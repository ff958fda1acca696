/*
 * Decides whether a URL falls within a numbered scope by matching it whole against glob patterns.
 * An empty allow list admits nothing, and a matching deny pattern overrules any allow.
 */
#include "framework/plugins/url_scope.h"

#include <algorithm>

namespace balcora::framework::plugins {

bool url_matches_pattern(std::string_view url, std::string_view pattern) {
  // Iterative glob match with backtracking to the last "*".
  std::size_t u = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (u < url.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = u;
    } else if (p < pattern.size() && pattern[p] == url[u]) {
      ++p;
      ++u;
    } else if (star != std::string_view::npos) {
      // Lets the last star swallow one more character and retries. With "a*b" on "a1b2b", the
      // first b leaves "2b" over, so the star grows until the final b matches.
      p = star + 1;
      u = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool url_in_scope(const UrlScope& scope, std::string_view url) {
  const auto matches = [url](std::string_view pattern) { return url_matches_pattern(url, pattern); };
  return std::any_of(scope.allow.begin(), scope.allow.end(), matches) &&
         std::none_of(scope.deny.begin(), scope.deny.end(), matches);
}

const UrlScope* find_url_scope(std::span<const UrlScope> scopes, int number) {
  // Zero must be refused first, as it would pass the size test and index before the start.
  if (number < 1 || static_cast<std::size_t>(number) > scopes.size()) return nullptr;
  return &scopes[static_cast<std::size_t>(number) - 1];
}

}  // namespace balcora::framework::plugins
