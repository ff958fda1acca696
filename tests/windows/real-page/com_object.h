#pragma once
// The page loader's COM objects (windows/support/com_object.h), over the stubs interface_stubs.h
// generates, and the ids of the interfaces it implements.

#include "interface_stubs.h"
#include "windows/support/com_object.h"

// The SDK's header names each interface's id IID_<name>; mingw-w64's __uuidof knows only some.
namespace com_test {
#define REAL_PAGE_INTERFACE_ID(name) \
  template <>                        \
  inline const GUID& interface_id<name>() { return IID_##name; }
REAL_PAGE_INTERFACE_ID(ICoreWebView2Environment)
REAL_PAGE_INTERFACE_ID(ICoreWebView2Controller)
REAL_PAGE_INTERFACE_ID(ICoreWebView2)
REAL_PAGE_INTERFACE_ID(ICoreWebView2Settings)
REAL_PAGE_INTERFACE_ID(ICoreWebView2WebResourceRequest)
REAL_PAGE_INTERFACE_ID(ICoreWebView2WebResourceResponse)
REAL_PAGE_INTERFACE_ID(ICoreWebView2WebResourceRequestedEventArgs)
REAL_PAGE_INTERFACE_ID(ICoreWebView2WebMessageReceivedEventArgs)
REAL_PAGE_INTERFACE_ID(ICoreWebView2HttpRequestHeaders)
REAL_PAGE_INTERFACE_ID(ICoreWebView2HttpHeadersCollectionIterator)
REAL_PAGE_INTERFACE_ID(ICoreWebView2Deferral)
REAL_PAGE_INTERFACE_ID(ICoreWebView2NavigationStartingEventArgs)
REAL_PAGE_INTERFACE_ID(ICoreWebView2NewWindowRequestedEventArgs)
REAL_PAGE_INTERFACE_ID(ICoreWebView2ProcessFailedEventArgs)
REAL_PAGE_INTERFACE_ID(ICoreWebView2SourceChangedEventArgs)
REAL_PAGE_INTERFACE_ID(ICoreWebView2ContentLoadingEventArgs)
#undef REAL_PAGE_INTERFACE_ID
}  // namespace com_test

namespace real_page {

using com_test::Object;

}  // namespace real_page
