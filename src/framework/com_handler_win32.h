#pragma once
// A COM callback object around a C++ function, for the web view's completion and event handler
// interfaces: each has one Invoke method, whose arguments the function takes.

#include "framework/webview2_sdk.h"

#include <atomic>
#include <new>
#include <utility>

namespace balcora::framework {

template <typename Interface, typename Function, typename... Arguments>
class ComHandler final : public Interface {
 public:
  explicit ComHandler(Function function) : function_(std::move(function)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(Interface))) {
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
  HRESULT STDMETHODCALLTYPE Invoke(Arguments... arguments) override { return function_(arguments...); }

 private:
  Function function_;
  std::atomic<ULONG> references_{1};
};

namespace detail {
template <typename Interface, typename Function, typename... Arguments>
Interface* make_handler(Function function, HRESULT (STDMETHODCALLTYPE Interface::*)(Arguments...)) {
  return new (std::nothrow) ComHandler<Interface, Function, Arguments...>(std::move(function));
}
}  // namespace detail

// A handler object with one reference, which the caller hands on and then releases (HandlerRef).
template <typename Interface, typename Function>
Interface* make_handler(Function function) {
  return detail::make_handler<Interface>(std::move(function), &Interface::Invoke);
}

// Owns one reference to a COM object.
template <typename Interface>
class ComRef {
 public:
  ComRef() = default;
  explicit ComRef(Interface* adopted) : object_(adopted) {}
  ComRef(const ComRef& other) : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  ComRef& operator=(ComRef other) {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComRef() {
    if (object_) object_->Release();
  }
  // Takes a new reference to an object someone else holds.
  static ComRef share(Interface* object) {
    if (object) object->AddRef();
    return ComRef(object);
  }
  Interface* get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For the out-parameter of a COM call; releases what was held.
  Interface** put() {
    *this = ComRef();
    return &object_;
  }

 private:
  Interface* object_ = nullptr;
};

}  // namespace balcora::framework
