/*
 * Parses, orders and prints semantic versions. The parser peels the text from the right, first the
 * build part, then the pre-release, until only three numbers remain, and it validates each piece
 * before storing it. The ordering relies on that validation: identifiers from a parsed version are
 * never empty, and numeric ones have no leading zeros. Build text is kept for printing but ignored
 * when comparing, so two versions that compare equal may print differently.
 */
#include "framework/plugins/updater_version.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace balcora::framework::updater {
namespace {

bool is_digits(std::string_view text) {
  // The empty check matters because all_of is true for an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// A numeric part: digits only, no leading zero (so "01" and "1" never both name one release).
bool parse_number(std::string_view text, std::uint64_t& out) {
  if (!is_digits(text) || (text.size() > 1 && text[0] == '0')) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // A number too large for 64 bits gives an error from from_chars, so it is rejected and does not
  // wrap: 18446744073709551615 passes, one more fails.
  return error == std::errc{} && end == text.data() + text.size();
}

// Keeps empty parts: "a..b" gives "a", "" and "b", and an empty text gives one empty part. The
// parser needs this to refuse doubled or trailing dots. The views point into the given text.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::strong_ordering compare_identifiers(std::string_view a, std::string_view b) {
  const bool a_numeric = is_digits(a);
  const bool b_numeric = is_digits(b);
  if (a_numeric && b_numeric) {
    // Numeric identifiers have no leading zeros, so the longer one is the greater.
    if (a.size() != b.size()) return a.size() <=> b.size();
    // With equal lengths, character order is number order. Nothing is converted, so identifiers
    // too long for 64 bits still compare correctly, and "10" ranks above "9" by its length.
    return a.compare(b) <=> 0;
  }
  // A numeric identifier ranks below one with letters or a hyphen, so "2" comes before "alpha".
  if (a_numeric != b_numeric) return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

Result<SemVer> parse_semver(std::string_view text) {
  const auto bad = [&] {
    return Result<SemVer>::failure("\"" + std::string(text) + "\" is not a version (MAJOR.MINOR.PATCH)");
  };
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == 'v') rest.remove_prefix(1);

  SemVer version;
  // The build part goes first because it may contain hyphens. In "1.0.0+a-b", looking for the dash
  // first would take "b" for a pre-release.
  if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
    const auto build = rest.substr(plus + 1);
    for (const auto part : split(build, '.')) {
      if (!is_identifier(part)) return bad();
    }
    version.build = std::string(build);
    rest = rest.substr(0, plus);
  }
  // Only the first dash separates; later ones belong to identifiers, so "1.0.0-x-y" has the single
  // identifier "x-y".
  if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
    for (const auto part : split(rest.substr(dash + 1), '.')) {
      // Leading zeros are refused here but allowed in the build part, which is never compared as a
      // number. A lone "0" is fine.
      if (!is_identifier(part) || (is_digits(part) && part.size() > 1 && part[0] == '0')) return bad();
      version.prerelease.emplace_back(part);
    }
    rest = rest.substr(0, dash);
  }
  const auto numbers = split(rest, '.');
  if (numbers.size() != 3 || !parse_number(numbers[0], version.major) || !parse_number(numbers[1], version.minor) ||
      !parse_number(numbers[2], version.patch)) {
    return bad();
  }
  return Result<SemVer>::success(std::move(version));
}

std::strong_ordering compare(const SemVer& a, const SemVer& b) {
  if (const auto c = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); c != 0) return c;
  // A release outranks its own pre-releases.
  const bool a_release = a.prerelease.empty();
  const bool b_release = b.prerelease.empty();
  if (a_release || b_release) {
    if (a_release == b_release) return std::strong_ordering::equal;
    return a_release ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  // The first differing identifier decides. If all shared ones are equal, the longer list is
  // greater, so 1.0.0-beta comes before 1.0.0-beta.1.
  const auto common = std::min(a.prerelease.size(), b.prerelease.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (const auto c = compare_identifiers(a.prerelease[i], b.prerelease[i]); c != 0) return c;
  }
  return a.prerelease.size() <=> b.prerelease.size();
}

std::string to_string(const SemVer& version) {
  std::string text =
      std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
  // The first identifier follows a hyphen and later ones a dot, so "v1.4.0-beta.2+build.7" prints
  // as "1.4.0-beta.2+build.7".
  for (std::size_t i = 0; i < version.prerelease.size(); ++i) text += (i == 0 ? "-" : ".") + version.prerelease[i];
  if (!version.build.empty()) text += "+" + version.build;
  return text;
}

}  // namespace balcora::framework::updater
