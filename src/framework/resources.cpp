#include "framework/resources.h"

namespace balcora::framework {

ResourceTable::Id ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  const Id id = next_++;
  resources_.emplace(id, std::move(resource));
  return id;
}

std::shared_ptr<Resource> ResourceTable::get(Id id) const {
  std::lock_guard lock(mutex_);
  const auto it = resources_.find(id);
  return it == resources_.end() ? nullptr : it->second;
}

bool ResourceTable::close(Id id) {
  std::shared_ptr<Resource> resource;
  {
    std::lock_guard lock(mutex_);
    const auto it = resources_.find(id);
    if (it == resources_.end()) return false;
    resource = std::move(it->second);
    resources_.erase(it);
  }
  resource->close();
  return true;
}

}  // namespace balcora::framework
