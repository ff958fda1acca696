#pragma once
// The page loader's COM objects: reference counting and QueryInterface for one interface, over a
// stub (interface_stubs.h) that answers E_NOTIMPL for every call the object does not take.

#include <atomic>

#include "interface_stubs.h"

namespace real_page {

// The SDK's header names each interface's id IID_<name>; mingw-w64's __uuidof knows only some.
template <typename Interface>
const GUID& interface_id();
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

template <typename Stub, typename Interface>
class Object : public Stub {
 public:
  virtual ~Object() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, interface_id<Interface>())) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace real_page
