/*
 * Finds the first grant that lets a caller use an identifier, by a binary search for that
 * identifier's rows and then a test of each against the caller's origin and window.
 */
#include "framework/capabilities.h"

#include <algorithm>

namespace balcora::framework {
namespace {

bool window_matches(std::string_view pattern, std::string_view label) { return pattern == "*" || pattern == label; }

}  // namespace

std::optional<Grant> find_grant(std::span<const Grant> grants, std::string_view identifier, const CallOrigin& origin) {
  // Only the identifier is compared, so the probe's other fields are placeholders.
  auto [first, last] = std::equal_range(grants.begin(), grants.end(), Grant{identifier, {}, false, 0},
                                        [](const Grant& a, const Grant& b) { return a.identifier < b.identifier; });
  // Several rows may share an identifier; when more than one fits, the earliest decides the scope.
  for (auto it = first; it != last; ++it) {
    if (it->local_only && !origin.from_app_pages) continue;
    if (!window_matches(it->window, origin.window_label)) continue;
    return *it;
  }
  return std::nullopt;
}

}  // namespace balcora::framework
