// Where the window may go, for every kind of navigation the web views report.

#include "framework/navigation_policy.h"

#include <gtest/gtest.h>

namespace {

using namespace balcora::framework;

constexpr std::string_view app = "balcora://app";
constexpr std::string_view app_page = "balcora://app/settings/?tab=integracoes";
constexpr std::string_view erp_page = "https://www.bling.com.br/Api/v3/oauth/authorize?state=1";

TEST(NavigationPolicy, TheWindowLeavesTheAppOnlyWhenTheUserAskedAndNothingElseOpens) {
  using enum NavigationKind;
  using enum NavigationVerdict;
  const struct {
    std::string_view target;
    std::string_view current;
    NavigationKind kind;
    bool user_asked;
    NavigationVerdict expected;
  } cases[] = {
      // Inside the app's origin, from anywhere.
      {"balcora://app/pos/", app_page, top_document, false, go},
      {"balcora://app", "about:blank", top_document, false, go},
      {"balcora://app/settings/?tab=integracoes&bling=ok", erp_page, top_document, false, go},
      {"balcora://app.elsewhere/", app_page, top_document, true, refuse},
      // The interface's own move to the ERP or the consent's return, from the user's click.
      {erp_page, app_page, top_document, true, go},
      {"http://127.0.0.1:4000/callback?code=x", app_page, any_frame, true, go},
      // A meta refresh, a script by itself or a form: the address goes to the browser instead.
      {"https://elsewhere.example/", app_page, top_document, false, open_outside},
      {"HTTP://elsewhere.example/", app_page, any_frame, false, open_outside},
      // The ERP's own pages lead on, and back.
      {"https://www.bling.com.br/login", erp_page, top_document, false, go},
      {"https://api.loja.example/bling/callback?code=1", erp_page, top_document, false, go},
      // No other scheme in the window; frames may hold blank, data and blob documents.
      {"file:///etc/passwd", app_page, top_document, true, refuse},
      {"file:///etc/passwd", erp_page, any_frame, true, refuse},
      {"ftp://elsewhere.example/", app_page, top_document, true, refuse},
      {"not an address", app_page, top_document, true, refuse},
      {"about:blank", app_page, top_document, false, refuse},
      {"data:text/html,<p>x</p>", app_page, top_document, false, refuse},
      {"about:blank", app_page, frame, false, go},
      {"data:text/html,<p>x</p>", app_page, any_frame, false, go},
      {"blob:balcora://app/4f1c", app_page, frame, false, go},
      {"https://elsewhere.example/", app_page, frame, true, refuse},
      // New windows: a web address to the browser, the app's own pages and the rest nowhere.
      {"https://elsewhere.example/", app_page, new_window, false, open_outside},
      {"http://elsewhere.example/", erp_page, new_window, true, open_outside},
      {"balcora://app/index.html", app_page, new_window, true, refuse},
      {"mailto:loja@example.com", app_page, new_window, true, refuse},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(judge_navigation({c.target, c.current, c.kind, c.user_asked}, app), c.expected)
        << c.target << " from " << c.current;
  }
}

}  // namespace
