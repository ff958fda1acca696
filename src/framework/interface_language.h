#pragma once
// The language the web view is told the user reads, whatever the computer's own locale: the
// interface is in Brazilian Portuguese, and a date field must read day first and a number
// "1.234,56" on a computer set to English or to no language at all (LANG=C). The web view takes
// its default locale (navigator.language, Intl, the fields of date and number inputs) from this
// tag, not from the process's locale. The same tag serves every platform's web view.

#include <string_view>

namespace balcora::framework {

inline constexpr std::string_view interface_language = "pt-BR";

}  // namespace balcora::framework
