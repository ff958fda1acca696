/*
 * Decodes minisign keys and signatures and checks an update package against them. verify_package
 * leads: it unwraps the outer base64 of the key and the signature, parses the two texts, has
 * verify check the package and the trusted comment, and then compares the version named in that
 * comment with the required one. The parsers copy the decoded bytes into fixed arrays, so their
 * results do not depend on the input text. Errors travel back as Result values, and the first one
 * ends the check.
 */
#include "framework/plugins/updater_minisign.h"

#include "framework/plugins/signature_crypto.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace balcora::framework::updater {
namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment:";
constexpr std::string_view trusted_prefix = "trusted comment: ";
// Algorithm, key id and key: 42 bytes. The offsets used in parse_public_key, 2 and 10, follow from
// these sizes.
constexpr std::size_t public_key_bytes = 2 + 8 + 32;
// The same layout with a 64-byte signature at offset 10: 74 bytes.
constexpr std::size_t signature_bytes = 2 + 8 + 64;

// The lines are views into `text`, which must outlive them. "a\r\nb\n\n" gives "a" and "b"; a
// blank line between others is kept and counts, which matters to the parsers' tests on the number
// of lines.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // A final newline leaves no extra line; blank lines at the end are not part of the file.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Answers a view into the same text, so nothing is copied and the caller's text must stay alive.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string hex(const KeyId& id) {
  // As minisign shows key ids in its files: the little-endian number, without leading zeros.
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  // Runs from the last byte to the first, because the last one is the most significant: an id
  // stored as 2A 01 followed by six zero bytes reads "12A".
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    text += digits[*it >> 4];
    text += digits[*it & 0xF];
  }
  const auto first = text.find_first_not_of('0');
  return first == std::string::npos ? "0" : text.substr(first);
}

// Decodes one base64 field and requires exactly `size` bytes.
Result<std::string> decode_exact(std::string_view text, std::size_t size, std::string_view what) {
  auto decoded = decode_base64(text);
  if (!decoded.ok()) return Result<std::string>::failure(std::string(what) + " is not valid base64");
  // The callers cut fields at fixed offsets and copy_into checks no length, so the exact size has
  // to be settled here.
  if (decoded.value->size() != size) {
    return Result<std::string>::failure(std::string(what) + " has " + std::to_string(decoded.value->size()) +
                                        " bytes where " + std::to_string(size) + " are expected");
  }
  return decoded;
}

// Copies N bytes whatever the length of `bytes`; the caller must pass at least that many.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, std::string_view bytes) {
  std::memcpy(out.data(), bytes.data(), N);
}

}  // namespace

// ready() is asked before the library is used, and its refusal gets its own error text, apart from
// malformed input.
Result<std::string> decode_base64(std::string_view text) {
  if (!crypto::ready()) return Result<std::string>::failure("the signature library could not start");
  auto bytes = crypto::decode_base64(text);
  if (!bytes) return Result<std::string>::failure("not valid base64");
  return Result<std::string>::success(std::move(*bytes));
}

Result<MinisignPublicKey> parse_public_key(std::string_view text) {
  using Out = Result<MinisignPublicKey>;
  const auto lines = lines_of(text);
  std::string_view encoded;
  // Only the prefix of the comment line is checked; the rest of it is covered by no signature and
  // is ignored.
  if (lines.size() == 2 && lines[0].substr(0, untrusted_prefix.size()) == untrusted_prefix) {
    encoded = lines[1];
  } else if (lines.size() == 1) {
    encoded = lines[0];
  } else {
    return Out::failure("the update public key is not a minisign public key");
  }
  const auto bytes = decode_exact(trimmed(encoded), public_key_bytes, "the update public key");
  if (!bytes.ok()) return Out::failure(bytes.error);
  // The two letters are compared as raw bytes after decoding. A key has just this one form, while
  // a signature may carry "Ed" or "ED".
  if (bytes.value->substr(0, 2) != "Ed") return Out::failure("the update public key is not an Ed25519 key");
  MinisignPublicKey key;
  copy_into(key.key_id, std::string_view(*bytes.value).substr(2, 8));
  copy_into(key.key, std::string_view(*bytes.value).substr(10, 32));
  return Out::success(key);
}

Result<MinisignSignature> parse_signature(std::string_view text) {
  using Out = Result<MinisignSignature>;
  const auto lines = lines_of(text);
  // Four lines exactly, in fixed order. The trusted prefix includes its final space, so the
  // comment's text starts right behind it.
  if (lines.size() != 4 || lines[0].substr(0, untrusted_prefix.size()) != untrusted_prefix ||
      lines[2].substr(0, trusted_prefix.size()) != trusted_prefix) {
    return Out::failure("the update signature is not a minisign signature file");
  }
  const auto bytes = decode_exact(lines[1], signature_bytes, "the update signature");
  if (!bytes.ok()) return Out::failure(bytes.error);
  // This field is a bare signature with neither algorithm nor key id, hence 64 bytes and not 74.
  const auto global = decode_exact(lines[3], 64, "the update signature's trusted comment signature");
  if (!global.ok()) return Out::failure(global.error);

  MinisignSignature signature;
  // The two names differ only in the case of the second letter, so the comparison must stay
  // case-sensitive.
  const std::string_view algorithm = std::string_view(*bytes.value).substr(0, 2);
  if (algorithm == "Ed") {
    signature.algorithm = SignatureAlgorithm::plain;
  } else if (algorithm == "ED") {
    signature.algorithm = SignatureAlgorithm::prehashed;
  } else {
    return Out::failure("the update signature uses an unknown algorithm");
  }
  copy_into(signature.key_id, std::string_view(*bytes.value).substr(2, 8));
  copy_into(signature.signature, std::string_view(*bytes.value).substr(10, 64));
  // Kept untrimmed, because verify feeds these very bytes to the second signature check; one space
  // more or less would make it fail.
  signature.trusted_comment = std::string(lines[2].substr(trusted_prefix.size()));
  copy_into(signature.global_signature, *global.value);
  return Out::success(std::move(signature));
}

// Both signatures must hold under the same key, first the one over the data and then the one over
// the comment. The comment is answered only after that, so a caller never receives an unverified
// one.
Result<std::string> verify(const MinisignPublicKey& key, const MinisignSignature& signature, std::string_view data) {
  using Out = Result<std::string>;
  if (!crypto::ready()) return Out::failure("the signature library could not start");
  // Comparing ids first gives an error that names both keys, where the signature check could only
  // report a mismatch. The id is a label; the proof is in the checks that follow.
  if (signature.key_id != key.key_id) {
    return Out::failure("the update is signed with another key (key id " + hex(signature.key_id) + ", expected " +
                        hex(key.key_id) + ")");
  }

  bool verdict;
  if (signature.algorithm == SignatureAlgorithm::prehashed) {
    // In this form the signed message is the 64-byte digest, not the package, so the digest goes
    // to the check in place of the data.
    const auto digest = crypto::blake2b_512(data);
    verdict = crypto::ed25519_verify(
        signature.signature, std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()), key.key);
  } else {
    verdict = crypto::ed25519_verify(signature.signature, data, key.key);
  }
  if (!verdict) return Out::failure("the update package does not match its signature");

  // The signed message is the first signature's 64 raw bytes followed by the comment: a comment of
  // 20 bytes makes 84. This ties the comment to this one signature, so a comment taken from
  // another release does not pass.
  std::string signed_comment(reinterpret_cast<const char*>(signature.signature.data()), signature.signature.size());
  signed_comment += signature.trusted_comment;
  if (!crypto::ed25519_verify(signature.global_signature, signed_comment, key.key)) {
    return Out::failure("the update signature's trusted comment does not match its signature");
  }
  return Out::success(signature.trusted_comment);
}

// The first pair with the key wins, and pairs without a colon are passed over. In
// "file:app.zip\tversion:0.3.0" the key "version" gives "0.3.0". The split is at the first colon,
// so a value may contain more of them.
std::optional<std::string> trusted_comment_field(std::string_view comment, std::string_view key) {
  while (true) {
    const auto end = comment.find('\t');
    const auto pair = comment.substr(0, end);
    const auto colon = pair.find(':');
    if (colon != std::string_view::npos && trimmed(pair.substr(0, colon)) == key) {
      return std::string(trimmed(pair.substr(colon + 1)));
    }
    if (end == std::string_view::npos) return std::nullopt;
    comment.remove_prefix(end + 1);
  }
}

Result<std::string> verify_package(const PackageCheck& check, std::string_view package) {
  using Out = Result<std::string>;
  // Two layers of base64: this one yields the text of the key file, and parse_public_key decodes
  // the line inside it. The signature below is wrapped the same way.
  const auto key_text = decode_base64(trimmed(check.public_key_base64));
  if (!key_text.ok()) return Out::failure("the configured update public key is not valid base64");
  const auto key = parse_public_key(*key_text.value);
  if (!key.ok()) return Out::failure(key.error);

  const auto signature_text = decode_base64(trimmed(check.signature_base64));
  if (!signature_text.ok()) return Out::failure("the update signature is not valid base64");
  const auto signature = parse_signature(*signature_text.value);
  if (!signature.ok()) return Out::failure(signature.error);

  const auto comment = verify(*key.value, *signature.value, package);
  if (!comment.ok()) return comment;

  // Only a comment whose signature held says anything about the version.
  const auto signed_version = trusted_comment_field(*comment.value, "version");
  // Without a required version, a comment that names none is accepted and the answer is an empty
  // string.
  if (check.required_version) {
    const auto expected = to_string(*check.required_version);
    if (!signed_version) return Out::failure("the update signature names no version (expected " + expected + ")");
    const auto parsed = parse_semver(*signed_version);
    // Semver precedence ignores build metadata, so the build is compared separately: 1.2.0+5 does
    // not pass for 1.2.0+6. A signed version that cannot be parsed counts as a mismatch.
    if (!parsed.ok() || compare(*parsed.value, *check.required_version) != 0 ||
        parsed.value->build != check.required_version->build) {
      return Out::failure("the update is signed as version " + *signed_version + ", not " + expected);
    }
  }
  return Out::success(signed_version.value_or(""));
}

}  // namespace balcora::framework::updater
