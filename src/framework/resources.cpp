/*
 * Maps ids to shared resources under one mutex. Both ways of closing first take the entry out of
 * the table, so an id closes its resource at most once.
 */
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
  // The returned copy keeps the resource alive even if its id is closed meanwhile.
  return it == resources_.end() ? nullptr : it->second;
}

bool ResourceTable::close(Id id) {
  auto resource = take(id);
  if (!resource) return false;
  // Runs after take has released the lock, so a slow close does not block the table.
  resource->close();
  return true;
}

bool ResourceTable::close_async(Id id, CloseDone done) {
  auto resource = take(id);
  // For an unknown id `done` is dropped uncalled.
  if (!resource) return false;
  resource->close_async(std::move(done));
  return true;
}

std::shared_ptr<Resource> ResourceTable::take(Id id) {
  std::lock_guard lock(mutex_);
  const auto it = resources_.find(id);
  if (it == resources_.end()) return nullptr;
  auto resource = std::move(it->second);
  resources_.erase(it);
  return resource;
}

}  // namespace balcora::framework
