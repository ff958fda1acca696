#pragma once
// Semantic versions of releases ("1.4.0", "v1.4.0-beta.2+build.7"): parsing and precedence.

#include "framework/plugins/updater_result.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace balcora::framework::updater {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers after "-"
  std::string build;                    // after "+"; never takes part in precedence
};

// A leading "v" is tolerated (release tags are often written so); anything else that is not
// MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD] is an error naming the text.
Result<SemVer> parse_semver(std::string_view text);

// Precedence: numbers first, then a pre-release sorts before its release, identifier by identifier.
std::strong_ordering compare(const SemVer& a, const SemVer& b);

// The canonical text, without the "v" and with the build part when there is one.
std::string to_string(const SemVer& version);

}  // namespace balcora::framework::updater
