// The signature primitives from libsodium.

#include "framework/plugins/signature_crypto.h"

#include <sodium.h>

namespace balcora::framework::updater::crypto {

// sodium_init() answers 0 the first time, 1 when already initialised and -1 on failure, so
// repeated calls are fine.
bool ready() { return sodium_init() >= 0; }

std::optional<std::string> decode_base64(std::string_view text) {
  // Three bytes for each four characters plus three spare: 8 characters get 9 bytes. The real
  // length is set after decoding.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // `end` receives the place where decoding stopped; anything short of the text's end is refused.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::array<std::uint8_t, 64> blake2b_512(std::string_view data) {
  static_assert(crypto_generichash_BYTES_MAX == 64);
  std::array<std::uint8_t, 64> digest{};
  // The null key of length 0 selects the unkeyed hash.
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                     nullptr, 0);
  return digest;
}

bool ed25519_verify(const std::array<std::uint8_t, 64>& signature, std::string_view message,
                    const std::array<std::uint8_t, 32>& key) {
  // libsodium answers 0 for a valid signature.
  return crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), key.data()) == 0;
}

}  // namespace balcora::framework::updater::crypto
