// The web view's SDK headers (restored into the Windows build tree by scripts/restore-webview2-sdk),
// with what mingw-w64 needs beside them: EventToken.h and the small part of the template library
// that the options header builds on (framework/webview2_shims/). Include this, never the SDK's
// headers directly.
#pragma once

#include <objbase.h>
#include <windows.h>

// The SDK's options header uses the flag operators in constant expressions, as the Windows SDK's
// constexpr ones allow; mingw-w64's are plain inline functions.
#undef DEFINE_ENUM_FLAG_OPERATORS
#define DEFINE_ENUM_FLAG_OPERATORS(ENUMTYPE)                                                          \
  extern "C++" {                                                                                    \
  inline constexpr ENUMTYPE operator|(ENUMTYPE a, ENUMTYPE b) { return ENUMTYPE(((int)a) | ((int)b)); } \
  inline ENUMTYPE& operator|=(ENUMTYPE& a, ENUMTYPE b) { return a = a | b; }                          \
  inline constexpr ENUMTYPE operator&(ENUMTYPE a, ENUMTYPE b) { return ENUMTYPE(((int)a) & ((int)b)); } \
  inline ENUMTYPE& operator&=(ENUMTYPE& a, ENUMTYPE b) { return a = a & b; }                          \
  inline constexpr ENUMTYPE operator~(ENUMTYPE a) { return ENUMTYPE(~((int)a)); }                     \
  inline constexpr ENUMTYPE operator^(ENUMTYPE a, ENUMTYPE b) { return ENUMTYPE(((int)a) ^ ((int)b)); } \
  inline ENUMTYPE& operator^=(ENUMTYPE& a, ENUMTYPE b) { return a = a ^ b; }                          \
  }

#include "WebView2.h"

// __uuidof, for the interfaces that the template library and our code compare with: mingw-w64
// knows the ids of the interfaces it declares itself, and the SDK's header names its ids IID_*.
#define BALCORA_WEBVIEW2_INTERFACE_ID(name) \
  template <>                               \
  inline const GUID& __mingw_uuidof<name>() { return IID_##name; }

BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2EnvironmentOptions)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2EnvironmentOptions2)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2EnvironmentOptions3)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2EnvironmentOptions4)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2EnvironmentOptions5)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2EnvironmentOptions6)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2EnvironmentOptions7)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2EnvironmentOptions8)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2CustomSchemeRegistration)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Environment)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Controller)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Settings)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Settings2)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Settings3)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Settings4)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Settings5)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Settings6)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2WebResourceRequestedEventHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2WebResourceRequestedEventArgs)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2WebMessageReceivedEventHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2WebMessageReceivedEventArgs)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2ExecuteScriptCompletedHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2WebResourceRequest)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2WebResourceResponse)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2HttpRequestHeaders)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2HttpResponseHeaders)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2HttpHeadersCollectionIterator)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2Deferral)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2ContentLoadingEventHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2ContentLoadingEventArgs)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2NavigationStartingEventHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2NavigationStartingEventArgs)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2NewWindowRequestedEventHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2NewWindowRequestedEventArgs)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2ProcessFailedEventHandler)
BALCORA_WEBVIEW2_INTERFACE_ID(ICoreWebView2ProcessFailedEventArgs)
#undef BALCORA_WEBVIEW2_INTERFACE_ID

#include "WebView2EnvironmentOptions.h"
