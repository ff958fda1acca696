#pragma once
// Handles the pages hold on shell-side objects (an open file, an update and its downloaded
// bytes). A resource lives until the page closes it with "plugin:resources|close" or the
// process ends.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace balcora::framework {

// Runs once when a resource has finished closing: the error text when closing failed.
using CloseDone = std::function<void(std::optional<std::string> error)>;

class Resource {
 public:
  virtual ~Resource() = default;
  // Called once when the page closes the handle.
  virtual void close() {}
  // The same for a resource whose closing takes time (an open file is flushed and put in place
  // on the writer's thread): `done` runs once, possibly on another thread. By default it closes
  // at once.
  virtual void close_async(CloseDone done) {
    close();
    done(std::nullopt);
  }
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
  // Forgets the resource and closes it with close_async; false (and `done` never runs) when the
  // id is unknown.
  bool close_async(Id id, CloseDone done);

 private:
  std::shared_ptr<Resource> take(Id id);

  mutable std::mutex mutex_;  // workers of slow plug-in commands add resources too
  Id next_ = 1;
  std::map<Id, std::shared_ptr<Resource>> resources_;
};

}  // namespace balcora::framework
