#include "framework/navigation_policy.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace balcora::framework {
namespace {

// The address's scheme in lower case ("https"), or empty when it has none.
std::string scheme_of(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(address.substr(0, colon));
  const bool well_formed = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
  if (!well_formed) return {};
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

bool is_web(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// Documents a frame may hold that come from no site: a blank or written frame, data, a blob.
bool is_local_document(const std::string& scheme) { return scheme == "about" || scheme == "data" || scheme == "blob"; }

}  // namespace

bool in_app_origin(std::string_view address, std::string_view app_origin) {
  if (address.substr(0, app_origin.size()) != app_origin) return false;
  const auto rest = address.substr(app_origin.size());
  return rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#';
}

NavigationVerdict judge_navigation(const NavigationRequest& request, std::string_view app_origin) {
  const std::string scheme = scheme_of(request.target);
  // No second window: a web address goes to the browser, anything else nowhere.
  if (request.kind == NavigationKind::new_window) {
    return is_web(scheme) ? NavigationVerdict::open_outside : NavigationVerdict::refuse;
  }
  if (in_app_origin(request.target, app_origin)) return NavigationVerdict::go;
  if (is_local_document(scheme)) {
    return request.kind == NavigationKind::top_document ? NavigationVerdict::refuse : NavigationVerdict::go;
  }
  if (!is_web(scheme)) return NavigationVerdict::refuse;
  // Away from the app (the ERP's sign-in and authorisation pages), those pages lead on, and
  // back to the app when they are done.
  if (!in_app_origin(request.current, app_origin)) return NavigationVerdict::go;
  if (request.kind == NavigationKind::frame) return NavigationVerdict::refuse;
  return request.user_asked ? NavigationVerdict::go : NavigationVerdict::open_outside;
}

}  // namespace balcora::framework
