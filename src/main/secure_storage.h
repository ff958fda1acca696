#pragma once
// The secure-storage commands over a given credential store, so that they can run against a
// fake one. The public bodies (native_commands.h) run them against the process's store.

#include "framework/command.h"
#include "platform/credential_store.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace balcora::commands {

// Hands out the credential store, creating it on first use. Asked only once a key has passed the
// allow-list, so a refused key leaves the store uncreated and untouched.
using CredentialStoreAccess = std::function<platform::CredentialStore&()>;

// The device's secrets: "refresh_token" and "device_credential", compared byte for byte.
bool is_secure_key(std::string_view key);

// The refusal of a key outside the allow-list, naming the key unchanged.
std::string key_refused_text(std::string_view key);

// The item a key names: service = the application identifier, user = the key, label =
// "<key>.<identifier>".
platform::CredentialEntry credential_entry(std::string_view identifier, std::string_view key);

struct SecureEntry {
  platform::CredentialStore* store;
  platform::CredentialEntry entry;
};
// Checks the key, makes sure the store exists and names the key's item; or the refusal text.
std::variant<SecureEntry, std::string> secure_entry(const CredentialStoreAccess& access, std::string_view identifier,
                                                    std::string_view key);

// The process's one credential store: created by the first command whose key is allowed, never
// recreated.
platform::CredentialStore& process_credential_store();

framework::CommandResult secure_get_in(const CredentialStoreAccess& access, std::string_view identifier,
                                       std::string_view key);
framework::CommandResult secure_set_in(const CredentialStoreAccess& access, std::string_view identifier,
                                       std::string_view key, std::string_view value);
framework::CommandResult secure_delete_in(const CredentialStoreAccess& access, std::string_view identifier,
                                          std::string_view key);

}  // namespace balcora::commands
