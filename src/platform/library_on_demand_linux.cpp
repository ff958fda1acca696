/*
 * Loads the library in the constructor and looks functions up afterwards, keeping the first
 * failure as the text behind ok() and error().
 */
#include "platform/library_on_demand.h"

#include <gmodule.h>

namespace balcora::platform {

LibraryOnDemand::LibraryOnDemand(const char* file) : file_(file) {
  GModule* module = g_module_open(file, static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
  if (module == nullptr) {
    const char* why = g_module_error();
    error_ = std::string(file) + " could not be loaded: " + (why ? why : "unknown error");
    return;
  }
  g_module_make_resident(module);
  module_ = module;
}

void* LibraryOnDemand::symbol(const char* name) {
  // The constructor has already stored the load error.
  if (module_ == nullptr) return nullptr;
  gpointer found = nullptr;
  if (!g_module_symbol(static_cast<GModule*>(module_), name, &found) || found == nullptr) {
    // A later missing name must not overwrite the first error.
    if (error_.empty()) error_ = file_ + " has no " + name;
    return nullptr;
  }
  return found;
}

}  // namespace balcora::platform
