#pragma once
// The stand-in web view loaders' COM objects: reference counting and QueryInterface for one
// interface, over a generated stub that answers E_NOTIMPL for every call the object does not take.

#include <objbase.h>

#include <atomic>

namespace com_test {

// The interface's id. mingw-w64's __uuidof knows only some of the web view's interfaces: a loader
// that uses others specializes this with the SDK header's IID_<name>.
template <typename Interface>
const GUID& interface_id() {
  return __uuidof(Interface);
}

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

}  // namespace com_test
