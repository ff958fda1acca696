#pragma once
// minisign public keys and signatures, and their verification (signature_crypto.h).
//
// Public key file: an untrusted comment line, then base64 of "Ed" ‖ key id (8) ‖ Ed25519 key (32).
// Signature file: an untrusted comment line; base64 of the algorithm (2) ‖ key id (8) ‖
// signature (64); "trusted comment: <text>"; base64 of a signature (64) over the first
// signature followed by the trusted comment's text. The algorithm "Ed" signs the file itself,
// "ED" signs its BLAKE2b-512 digest.

#include "framework/plugins/updater_result.h"
#include "framework/plugins/updater_version.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace balcora::framework::updater {

using KeyId = std::array<std::uint8_t, 8>;

struct MinisignPublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

enum class SignatureAlgorithm { plain, prehashed };

struct MinisignSignature {
  SignatureAlgorithm algorithm = SignatureAlgorithm::prehashed;
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

// The original base64 alphabet with padding; every character must belong to the encoding.
Result<std::string> decode_base64(std::string_view text);

// The text of a public key file (a bare base64 line without its comment is accepted too).
Result<MinisignPublicKey> parse_public_key(std::string_view text);
Result<MinisignSignature> parse_signature(std::string_view text);

// Checks the signature of `data` and then the trusted comment's; answers the trusted comment.
Result<std::string> verify(const MinisignPublicKey& key, const MinisignSignature& signature, std::string_view data);

// The value of `key` among the trusted comment's tab-separated key:value pairs.
std::optional<std::string> trusted_comment_field(std::string_view comment, std::string_view key);

struct PackageCheck {
  std::string public_key_base64;           // the configuration's key: base64 of the public key file
  std::string signature_base64;            // the manifest's signature: base64 of the signature file
  std::optional<SemVer> required_version;  // set when the signed version must be the offered one
};

// The whole check an update package passes before it is kept: key, signature, trusted comment
// and, when asked, the version the trusted comment names. Answers the signed version (or "").
Result<std::string> verify_package(const PackageCheck& check, std::string_view package);

}  // namespace balcora::framework::updater
