#pragma once
// The resolved capability: which command identifiers a window may call, from which context,
// with which scope. The table is constant data resolved at build time; lookups never resolve.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace balcora::framework {

struct Grant {
  std::string_view identifier;  // "printer_print_raw", "plugin:opener|open_url"
  std::string_view window;      // window label pattern; "*" matches every window
  bool local_only;              // only the application's own pages may call it
  int scope;                    // 0 = none, else the number of the scope in the table
};

struct CallOrigin {
  std::string_view window_label;
  bool from_app_pages;  // the calling page belongs to the application's own origin
};

// The grant for `identifier` when the caller may use it; nothing when it is refused.
// `grants` is sorted by identifier.
std::optional<Grant> find_grant(std::span<const Grant> grants, std::string_view identifier, const CallOrigin& origin);

}  // namespace balcora::framework
