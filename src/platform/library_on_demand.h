#pragma once
// A system library opened the first time a feature needs it, not when the program starts: the
// printing and update libraries, with the TLS libraries they bring, would otherwise be mapped and
// set up before the first page for features a session may never use. Once opened a library stays
// loaded until the program ends (libcups and libcurl keep state of their own that an unload would
// drop), so opening it again is only a lookup.

#include <string>

namespace balcora::platform {

class LibraryOnDemand {
 public:
  // `file` is the library's versioned name ("libcups.so.2"), as the loader finds it.
  explicit LibraryOnDemand(const char* file);

  // The function exported as `name`, or nullptr; a missing one is remembered in error().
  void* symbol(const char* name);

  // True when the library opened and every symbol asked for was found.
  bool ok() const { return error_.empty(); }
  // What went wrong, naming the library, for the feature's own error text.
  const std::string& error() const { return error_; }

 private:
  void* module_ = nullptr;  // a GModule, never closed (see above)
  std::string file_;
  std::string error_;
};

// Fills `function` with the library's export of the same name; the name is given once.
#define BALCORA_LIBRARY_FUNCTION(library, function) \
  reinterpret_cast<decltype(&::function)>((library).symbol(#function))

}  // namespace balcora::platform
