/*
 * Deleters that tie std::unique_ptr to GLib's release calls; each pointer gives up one reference
 * or allocation, so a borrowed object needs its own g_object_ref before it is wrapped.
 */
#pragma once
// Owning pointers for GLib/GObject handles.

#include <glib-object.h>

#include <memory>

namespace balcora::framework {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

struct GErrorFree {
  void operator()(GError* e) const {
    if (e) g_error_free(e);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

}  // namespace balcora::framework
