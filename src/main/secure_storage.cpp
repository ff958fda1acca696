// secure_get, secure_set and secure_delete: the device's two secrets in the desktop's credential
// store, one item per allowed key under the application identifier.

#include "main/secure_storage.h"

#include "main/native_commands.h"
#include "platform/utf16_length.h"

#include <array>

namespace balcora::commands {
namespace {

using framework::fail;
using framework::ok;

constexpr std::array<std::string_view, 2> secure_keys = {"refresh_token", "device_credential"};

std::string not_text_text() { return "Value of 'secret' is not valid UTF-8 text"; }

}  // namespace

// A function-local static is initialised exactly once even when threads race for it. Never
// destroyed: a call stuck on a prompt may still be using it while the process ends.
platform::CredentialStore& process_credential_store() {
  static platform::CredentialStore* const store = platform::make_system_credential_store().release();
  return *store;
}

bool is_secure_key(std::string_view key) {
  for (const auto allowed : secure_keys) {
    if (key == allowed) return true;
  }
  return false;
}

std::string key_refused_text(std::string_view key) { return "Chave não permitida no cofre: " + std::string(key); }

platform::CredentialEntry credential_entry(std::string_view identifier, std::string_view key) {
  return platform::CredentialEntry{std::string(identifier), std::string(key),
                                   std::string(key) + "." + std::string(identifier)};
}

std::variant<SecureEntry, std::string> secure_entry(const CredentialStoreAccess& access, std::string_view identifier,
                                                    std::string_view key) {
  if (!is_secure_key(key)) return key_refused_text(key);
  return SecureEntry{&access(), credential_entry(identifier, key)};
}

framework::CommandResult secure_get_in(const CredentialStoreAccess& access, std::string_view identifier,
                                       std::string_view key) {
  auto found = secure_entry(access, identifier, key);
  if (auto* refusal = std::get_if<std::string>(&found)) return fail(std::move(*refusal));
  auto& [store, entry] = std::get<SecureEntry>(found);

  auto read = store->read(entry);
  if (auto* error = std::get_if<platform::CredentialError>(&read)) return fail(std::move(error->text));
  auto& secret = std::get<std::optional<std::string>>(read);
  if (!secret) return ok(nullptr);
  return ok(std::move(*secret));
}

framework::CommandResult secure_set_in(const CredentialStoreAccess& access, std::string_view identifier,
                                       std::string_view key, std::string_view value) {
  auto found = secure_entry(access, identifier, key);
  if (auto* refusal = std::get_if<std::string>(&found)) return fail(std::move(*refusal));
  auto& [store, entry] = std::get<SecureEntry>(found);

  // The limit is in UTF-16 bytes, as the secret is kept on systems that store UTF-16. A value that
  // is not UTF-8 has no UTF-16 form at all. Either way nothing is written.
  const auto units = platform::utf16_length(value);
  if (!units) return fail(not_text_text());
  if (*units * 2 > platform::credential_secret_limit_bytes) return fail(platform::secret_too_long_text());

  if (auto error = store->write(entry, value)) return fail(std::move(error->text));
  return ok(nullptr);
}

framework::CommandResult secure_delete_in(const CredentialStoreAccess& access, std::string_view identifier,
                                          std::string_view key) {
  auto found = secure_entry(access, identifier, key);
  if (auto* refusal = std::get_if<std::string>(&found)) return fail(std::move(*refusal));
  auto& [store, entry] = std::get<SecureEntry>(found);

  if (auto error = store->remove(entry)) return fail(std::move(error->text));
  return ok(nullptr);
}

CommandResult secure_get(const CommandServices& services, const std::string& key) {
  return secure_get_in(process_credential_store, services.identifier, key);
}

CommandResult secure_set(const CommandServices& services, const std::string& key, const std::string& value) {
  return secure_set_in(process_credential_store, services.identifier, key, value);
}

CommandResult secure_delete(const CommandServices& services, const std::string& key) {
  return secure_delete_in(process_credential_store, services.identifier, key);
}

}  // namespace balcora::commands
