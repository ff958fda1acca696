/*
 * Retires the current log file by renaming it with a time stamp, after deleting the oldest rotated
 * parts. The folder is listed first, the choice of names to delete is made from that list alone,
 * and only then are files touched. A failed step does not stop the later ones; the first error is
 * what the caller gets.
 */
#include "framework/plugins/log_rotation.h"

#include <algorithm>

namespace balcora::log {

namespace {

constexpr std::string_view log_suffix = ".log";

// Both members borrow from the caller's list of names, which must stay unchanged while they are
// used.
struct RotatedName {
  std::string_view stamp;  // the text between "<base>_" and ".log"
  const std::string* name;
};

// Needed because each successful filesystem call clears its error code, which would hide an
// earlier failure.
void keep_first_error(std::error_code& first, const std::error_code& next) {
  if (!first && next) first = next;
}

std::vector<std::string> list_names(const std::filesystem::path& folder, std::error_code& error) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // An error ends the listing but keeps the names gathered so far.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  keep_first_error(error, ec);
  return names;
}

}  // namespace

std::vector<std::string> rotated_files_to_delete(std::string_view base,
                                                 const std::vector<std::string>& names_in_folder,
                                                 std::size_t keep) {
  const std::string prefix = std::string(base) + "_";
  std::vector<RotatedName> rotated;
  for (const std::string& name : names_in_folder) {
    const std::string_view view(name);
    // The current "<base>.log" has no underscore after the base, so it is never a candidate. The
    // stamp is not parsed: "<base>_x.log" counts as a part too.
    if (view.size() < prefix.size() + log_suffix.size()) continue;
    if (!view.starts_with(prefix) || !view.ends_with(log_suffix)) continue;
    rotated.push_back(
        {view.substr(prefix.size(), view.size() - prefix.size() - log_suffix.size()), &name});
  }
  std::stable_sort(rotated.begin(), rotated.end(),
                   [](const RotatedName& a, const RotatedName& b) { return a.stamp < b.stamp; });

  // keep counts the part that the coming rename adds.
  const std::size_t remaining = keep > 0 ? keep - 1 : 0;
  // With keep 4 and 5 parts present, 3 may remain, so the 2 oldest go and the rename makes 4. A
  // keep of 0 acts like 1.
  const std::size_t excess = rotated.size() > remaining ? rotated.size() - remaining : 0;
  std::vector<std::string> doomed;
  doomed.reserve(excess);
  for (std::size_t i = 0; i < excess; ++i) doomed.push_back(*rotated[i].name);
  return doomed;
}

std::error_code rotate_log_files(const std::filesystem::path& folder, std::string_view base,
                                 std::size_t keep, const LocalTime& now) {
  std::error_code first_error;
  std::error_code ec;

  const std::vector<std::string> names = list_names(folder, first_error);
  for (const std::string& name : rotated_files_to_delete(base, names, keep)) {
    std::filesystem::remove(folder / name, ec);
    keep_first_error(first_error, ec);
  }

  const std::filesystem::path target = folder / rotated_file_name(base, now);
  const bool name_taken = std::filesystem::exists(target, ec);
  keep_first_error(first_error, ec);
  // Two rotations within one second give the same name, and the rename below would replace the
  // earlier part.
  if (name_taken) {
    std::filesystem::path set_aside = target;
    set_aside += ".bak";
    std::filesystem::rename(target, set_aside, ec);  // replaces an older .bak
    keep_first_error(first_error, ec);
  }
  std::filesystem::rename(folder / current_file_name(base), target, ec);
  keep_first_error(first_error, ec);
  return first_error;
}

}  // namespace balcora::log
