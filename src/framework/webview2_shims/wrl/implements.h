// The part of the Windows Runtime C++ template library that WebView2EnvironmentOptions.h builds its
// COM classes on, which mingw-w64 does not ship: RuntimeClass (reference count, QueryInterface
// over the listed interfaces), Implements (a list of interfaces taken into a RuntimeClass) and
// Make. Only classic COM, which is all the header asks for. Interface ids come from __uuidof,
// which framework/webview2_sdk.h declares for the web view's interfaces.
#pragma once

#include <objbase.h>
#include <wrl/client.h>

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

namespace Microsoft::WRL {

enum RuntimeClassType { ClassicCom = 2 };

template <unsigned int Flags>
struct RuntimeClassFlags {};

namespace Details {
struct ImplementsMarker {};

// Whether `riid` is one of `Interfaces` (or of the interfaces of a nested Implements).
template <typename Self, typename... Interfaces>
bool cast_to(Self* self, REFIID riid, void** object) {
  bool found = false;
  (
      [&] {
        if (found) return;
        if constexpr (std::is_base_of_v<ImplementsMarker, Interfaces>) {
          found = static_cast<Interfaces*>(self)->CanCastTo(riid, object);
        } else if (IsEqualIID(riid, __uuidof(Interfaces))) {
          *object = static_cast<Interfaces*>(self);
          found = true;
        }
      }(),
      ...);
  return found;
}

template <typename First, typename... Rest>
struct FirstOf {
  using type = First;
};
}  // namespace Details

template <typename Flags, typename... Interfaces>
class Implements : public Interfaces..., public Details::ImplementsMarker {
 public:
  bool CanCastTo(REFIID riid, void** object) { return Details::cast_to<Implements, Interfaces...>(this, riid, object); }

  IUnknown* FirstUnknown() {
    using First = typename Details::FirstOf<Interfaces...>::type;
    if constexpr (std::is_base_of_v<Details::ImplementsMarker, First>) {
      return static_cast<First*>(this)->FirstUnknown();
    } else {
      return static_cast<First*>(this);
    }
  }

 protected:
  virtual ~Implements() = default;
};

template <typename Flags, typename... Interfaces>
class RuntimeClass : public Implements<Flags, Interfaces...> {
 public:
  STDMETHOD(QueryInterface)(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(riid, IID_IUnknown)) {
      *object = this->FirstUnknown();
    } else if (!this->CanCastTo(riid, object)) {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
  STDMETHOD_(ULONG, Release)() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ~RuntimeClass() override = default;

 private:
  std::atomic<ULONG> references_{1};
};

// A new object with one reference, held by the answer; empty when memory is exhausted.
template <typename T, typename... Arguments>
ComPtr<T> Make(Arguments&&... arguments) {
  ComPtr<T> object;
  object.Attach(new (std::nothrow) T(std::forward<Arguments>(arguments)...));
  return object;
}

}  // namespace Microsoft::WRL
