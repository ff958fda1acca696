#pragma once
// One owner for every kind of Win32 handle and system-allocated memory: each kind says what an
// empty value is and how it is given back, and `Owned` gives it back exactly once. Included only
// by the *_windows.cpp and *_win32.cpp files.

#include <windows.h>

#include <objbase.h>
#include <winhttp.h>
#include <winspool.h>

#include <utility>

namespace balcora::platform::win32 {

template <typename Kind>
class Owned {
 public:
  using Value = typename Kind::Value;

  Owned() = default;
  explicit Owned(Value value) : value_(value) {}
  Owned(Owned&& other) noexcept : value_(std::exchange(other.value_, Kind::empty())) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) reset(std::exchange(other.value_, Kind::empty()));
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { reset(); }

  Value get() const { return value_; }
  bool valid() const { return Kind::valid(value_); }
  explicit operator bool() const { return valid(); }

  // For the calls that hand back a new value through a pointer: the old one is given back first.
  Value* put() {
    reset();
    return &value_;
  }

  void reset(Value value = Kind::empty()) {
    if (Kind::valid(value_)) Kind::close(value_);
    value_ = value;
  }

  // Hands the value to a new owner (the C runtime's descriptor of a file handle): no longer ours.
  Value release() { return std::exchange(value_, Kind::empty()); }

  // Gives it back now and answers whether the system took it well (a file's last write can fail
  // only there).
  bool close() {
    const Value value = std::exchange(value_, Kind::empty());
    return !Kind::valid(value) || Kind::close(value);
  }

 private:
  Value value_ = Kind::empty();
};

// Kernel objects: files, processes, events, pipes. Win32 answers either NULL or
// INVALID_HANDLE_VALUE for "none", depending on the call; neither is closed.
struct KernelHandleKind {
  using Value = HANDLE;
  static Value empty() { return nullptr; }
  static bool valid(Value value) { return value != nullptr && value != INVALID_HANDLE_VALUE; }
  static bool close(Value value) { return CloseHandle(value) != 0; }
};
using KernelHandle = Owned<KernelHandleKind>;

// An open printer of the spooler.
struct PrinterHandleKind {
  using Value = HANDLE;
  static Value empty() { return nullptr; }
  static bool valid(Value value) { return value != nullptr; }
  static bool close(Value value) { return ClosePrinter(value) != 0; }
};
using PrinterHandle = Owned<PrinterHandleKind>;

// A WinHTTP session, connection or request.
struct InternetHandleKind {
  using Value = HINTERNET;
  static Value empty() { return nullptr; }
  static bool valid(Value value) { return value != nullptr; }
  static bool close(Value value) { return WinHttpCloseHandle(value) != 0; }
};
using InternetHandle = Owned<InternetHandleKind>;

// Memory the system allocated with LocalAlloc (FormatMessageW's buffer, security descriptors).
template <typename T>
struct LocalMemoryKind {
  using Value = T*;
  static Value empty() { return nullptr; }
  static bool valid(Value value) { return value != nullptr; }
  static bool close(Value value) { return LocalFree(value) == nullptr; }
};
template <typename T>
using LocalMemory = Owned<LocalMemoryKind<T>>;

// Memory a COM call allocated for its caller (a shell item's path, a known folder's path).
template <typename T>
struct CoTaskMemoryKind {
  using Value = T*;
  static Value empty() { return nullptr; }
  static bool valid(Value value) { return value != nullptr; }
  static bool close(Value value) {
    CoTaskMemFree(value);
    return true;
  }
};
template <typename T>
using CoTaskMemory = Owned<CoTaskMemoryKind<T>>;

}  // namespace balcora::platform::win32
