#pragma once
// The primitives the update signature needs, from a well-kept library of each system: strict
// base64, BLAKE2b-512 and Ed25519 verification.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace balcora::framework::updater::crypto {

// Whether the library could start; nothing below may be used when it could not.
bool ready();

// The original base64 alphabet with padding, every character part of the encoding; nothing
// for any other text.
std::optional<std::string> decode_base64(std::string_view text);

std::array<std::uint8_t, 64> blake2b_512(std::string_view data);

// True when `signature` is `key`'s Ed25519 signature of `message`.
bool ed25519_verify(const std::array<std::uint8_t, 64>& signature, std::string_view message,
                    const std::array<std::uint8_t, 32>& key);

}  // namespace balcora::framework::updater::crypto
