#pragma once
// Handles the pages hold on shell-side objects (an open file, an update and its downloaded
// bytes). A resource lives until the page closes it with "plugin:resources|close" or the
// process ends.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace balcora::framework {

class Resource {
 public:
  virtual ~Resource() = default;
  // Called once when the page closes the handle (an open file is put in place here).
  virtual void close() {}
};

class ResourceTable {
 public:
  using Id = std::int64_t;

  Id add(std::shared_ptr<Resource> resource);
  // The resource, or null when the id is unknown or closed.
  std::shared_ptr<Resource> get(Id id) const;
  template <typename T>
  std::shared_ptr<T> get_as(Id id) const {
    return std::dynamic_pointer_cast<T>(get(id));
  }
  // Closes and forgets the resource; false when the id is unknown.
  bool close(Id id);

 private:
  mutable std::mutex mutex_;  // workers of slow plug-in commands add resources too
  Id next_ = 1;
  std::map<Id, std::shared_ptr<Resource>> resources_;
};

}  // namespace balcora::framework
