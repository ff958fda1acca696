/*
 * Turns the text of an update manifest into an UpdateManifest for one platform, or into an error
 * that says what is wrong. parse_manifest works from the outside in: JSON, version, optional notes
 * and date, then the platform's entry with its url and signature, and the first problem ends the
 * parse. The date check reads fixed positions with digits_at and number_at. The signature is only
 * required to be non-empty text here; its contents are not decoded.
 */
#include "framework/plugins/updater_manifest.h"

namespace balcora::framework::updater {
namespace {

using Failure = Result<UpdateManifest>;

// Also the bounds check for number_at: it answers false when the range runs past the end of the
// text.
bool digits_at(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return false;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Expects a range that digits_at has accepted, since it checks neither bounds nor characters. The
// callers read two digits at a time, so the value stays within 0 to 99.
int number_at(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// An optional text field: absent and null mean "none"; any other type is an error.
bool optional_text(const Json& object, const char* key, std::optional<std::string>& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

// The checks lean on their order: the length test comes before the first direct index. Twenty
// characters is the least possible, 19 for date and time and one for the zone "Z".
bool is_rfc3339_date_time(std::string_view t) {
  // YYYY-MM-DDTHH:MM:SS
  if (!digits_at(t, 0, 4) || t.size() < 20 || t[4] != '-' || !digits_at(t, 5, 2) || t[7] != '-' ||
      !digits_at(t, 8, 2) || (t[10] != 'T' && t[10] != 't' && t[10] != ' ') || !digits_at(t, 11, 2) || t[13] != ':' ||
      !digits_at(t, 14, 2) || t[16] != ':' || !digits_at(t, 17, 2)) {
    return false;
  }
  // All three positions are known to hold digits by now. Seconds may be 60, which RFC 3339 allows
  // for a leap second.
  const int month = number_at(t, 5, 2), day = number_at(t, 8, 2);
  if (month < 1 || month > 12 || day < 1 || day > 31 || number_at(t, 11, 2) > 23 || number_at(t, 14, 2) > 59 ||
      number_at(t, 17, 2) > 60) {
    return false;
  }
  // Index 19 follows the seconds and exists because of the length test. In
  // "2025-01-31T12:00:00.5-03:00" it is the dot; the digits end at 21, and "-03:00" is left as the
  // zone.
  std::size_t at = 19;
  if (t[at] == '.') {
    const auto start = ++at;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
    if (at == start) return false;
  }
  // Empty when the fraction runs to the end of the text, and then refused by both tests below: a
  // time without a zone does not pass.
  const auto zone = t.substr(at);
  if (zone == "Z" || zone == "z") return true;
  return zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && digits_at(zone, 1, 2) && zone[3] == ':' &&
         digits_at(zone, 4, 2) && number_at(zone, 1, 2) <= 23 && number_at(zone, 4, 2) <= 59;
}

Result<UpdateManifest> parse_manifest(std::string_view json_text, std::string_view platform) {
  UpdateManifest manifest;
  // With exceptions off, malformed text gives a discarded value instead of a throw, which the
  // first check below turns into an error.
  manifest.raw = Json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  const Json& raw = manifest.raw;
  if (raw.is_discarded()) return Failure::failure("the update manifest is not valid JSON");
  if (!raw.is_object()) return Failure::failure("the update manifest is not a JSON object");

  const auto version = raw.find("version");
  if (version == raw.end() || !version->is_string()) return Failure::failure("the update manifest has no version");
  auto parsed = parse_semver(version->get<std::string>());
  if (!parsed.ok()) return Failure::failure("the update manifest's version " + parsed.error);
  manifest.version = std::move(*parsed.value);

  if (!optional_text(raw, "notes", manifest.notes)) return Failure::failure("the update manifest's notes are not text");
  if (!optional_text(raw, "pub_date", manifest.pub_date)) {
    return Failure::failure("the update manifest's pub_date is not text");
  }
  // An absent or null date skips this check, but an empty string counts as a date and is refused.
  if (manifest.pub_date && !is_rfc3339_date_time(*manifest.pub_date)) {
    return Failure::failure("the update manifest's pub_date \"" + *manifest.pub_date + "\" is not an RFC 3339 date");
  }

  const auto platforms = raw.find("platforms");
  if (platforms == raw.end() || !platforms->is_object()) {
    return Failure::failure("the update manifest has no platforms");
  }
  // Only the requested platform's entry is looked at, so a faulty entry for another platform does
  // not stop this one.
  const auto entry = platforms->find(std::string(platform));
  if (entry == platforms->end() || !entry->is_object()) {
    return Failure::failure("the update manifest offers no package for " + std::string(platform));
  }
  const auto url = entry->find("url");
  if (url == entry->end() || !url->is_string() || url->get<std::string>().empty()) {
    return Failure::failure("the update manifest's " + std::string(platform) + " package has no url");
  }
  manifest.url = url->get<std::string>();
  if (manifest.url.rfind("https://", 0) != 0) {
    return Failure::failure("the update package must be fetched over https: " + manifest.url);
  }
  const auto signature = entry->find("signature");
  if (signature == entry->end() || !signature->is_string() || signature->get<std::string>().empty()) {
    return Failure::failure("the update manifest's " + std::string(platform) + " package has no signature");
  }
  manifest.signature = signature->get<std::string>();
  // Failure is just the alias for this result type. The move comes last because raw and the
  // iterators above refer into the manifest.
  return Failure::success(std::move(manifest));
}

}  // namespace balcora::framework::updater
