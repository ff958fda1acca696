#pragma once
// Between the window-state plug-in and the Windows application: a window whose saved state says
// it was hidden carries this window property, and the application does not show it at the start.

namespace balcora::framework {

inline constexpr wchar_t keep_hidden_property[] = L"BalcoraKeepHidden";

}  // namespace balcora::framework
