#pragma once
// Where the window may go: the rule both systems' web views apply to every navigation, without
// the web view. The app's pages stay inside the app's origin; the interface takes the window
// elsewhere on purpose only for the ERP's authorisation and the consent flow's return, which it
// does from the user's click (`location.assign` after the button's request).

#include <string_view>

namespace balcora::framework {

enum class NavigationKind {
  top_document,  // the window's own document
  frame,         // a frame inside it
  any_frame,     // either: WebKitGTK does not say which
  new_window,    // a new window asked for (target "_blank", window.open)
};

struct NavigationRequest {
  std::string_view target;   // the address asked for
  std::string_view current;  // the address of the document the window shows now
  NavigationKind kind;
  // The navigation came from a page script acting on the user's own click or key (WebKit: a
  // scripted navigation with the user's gesture; WebView2: user-initiated); a meta refresh, a
  // script running by itself or a form are not.
  bool user_asked;
};

enum class NavigationVerdict {
  go,            // let the web view load it
  open_outside,  // cancel it and hand the address to the default browser
  refuse,        // cancel it
};

NavigationVerdict judge_navigation(const NavigationRequest& request, std::string_view app_origin);

// Whether `address` lies in `app_origin` ("balcora://app").
bool in_app_origin(std::string_view address, std::string_view app_origin);

}  // namespace balcora::framework
