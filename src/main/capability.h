#pragma once
// The resolved capability of the window `main`: what its pages may call. The definition is
// generated at build time from context/capabilities by context/gen/capability_gen.cpp, as
// constant data; nothing is resolved at run time.

#include "framework/capabilities.h"
#include "framework/plugins/url_scope.h"

#include <span>
#include <string_view>

namespace balcora {

// The grants, sorted by identifier.
std::span<const framework::Grant> window_capability();

// The numbered scopes the grants refer to: scope n is element n - 1.
std::span<const framework::plugins::UrlScope> capability_scopes();

// The permission manifests the table was resolved from, as JSON text: the program's own
// manifest under "__app-acl__", then the plug-ins' manifests in their key order.
std::string_view permission_manifests_json();

}  // namespace balcora
