/*
 * Keeps a locked set of canonical paths; adding and asking share one conversion, so two spellings
 * of a file meet at one entry.
 */
#include "framework/plugins/writable_paths.h"

#include <system_error>

namespace balcora::framework::plugins {

std::optional<std::filesystem::path> WritablePaths::canonical_form(const std::filesystem::path& path) {
  if (path.empty() || !path.is_absolute()) return std::nullopt;
  std::error_code error;
  auto canonical = std::filesystem::weakly_canonical(path, error);
  // A bare root such as "/" has no file name and is refused.
  if (error || !canonical.has_filename()) return std::nullopt;
  return canonical;
}

void WritablePaths::allow(const std::filesystem::path& path) {
  auto canonical = canonical_form(path);
  if (!canonical) return;
  // Locked only after the file-system lookups above, which can be slow.
  std::lock_guard lock(mutex_);
  paths_.insert(std::move(*canonical));
}

bool WritablePaths::allows(const std::filesystem::path& path) const {
  const auto canonical = canonical_form(path);
  if (!canonical) return false;
  std::lock_guard lock(mutex_);
  return paths_.contains(*canonical);
}

}  // namespace balcora::framework::plugins
