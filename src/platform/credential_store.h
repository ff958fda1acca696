#pragma once
// The desktop's credential store: one secret text per (service, user), kept by the system for the
// current user and outliving the program. On Linux this is the Secret Service.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace balcora::platform {

// The largest secret the store takes, counted as UTF-16 bytes: 1,280 UTF-16 code units. Secrets
// keep this size on every system so that one written on any of them can be written on all.
inline constexpr std::size_t credential_secret_limit_bytes = 2560;

// The store's wording for a secret above that size: the limit is in bytes, and says so.
inline std::string secret_too_long_text() {
  return "Value of 'secret' is longer than the platform limit of " + std::to_string(credential_secret_limit_bytes) +
         " bytes";
}

// Which item: found by service and user; the label is what a keyring manager shows for it.
struct CredentialEntry {
  std::string service;
  std::string user;
  std::string label;
};

struct CredentialError {
  std::string text;  // the store's own wording, passed on unchanged
};

// A read answers the secret's text, no text when the store has no such item, or an error.
using CredentialRead = std::variant<std::optional<std::string>, CredentialError>;
// A write or a removal answers no error when it is done.
using CredentialOutcome = std::optional<CredentialError>;

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // The secret as UTF-8 text. A stored secret that is not valid UTF-8 is an error, never bytes
  // handed on as if they were text.
  virtual CredentialRead read(const CredentialEntry& entry) = 0;
  // Creates the item, or replaces the secret of the existing one and keeps its label.
  // `secret` is UTF-8 text; U+0000 is a character like any other.
  virtual CredentialOutcome write(const CredentialEntry& entry, std::string_view secret) = 0;
  // Removes the item; no item is not an error.
  virtual CredentialOutcome remove(const CredentialEntry& entry) = 0;

  // Called from another thread: the call in progress, if it is waiting on the service (a prompt,
  // an answer that does not come), gives up at once with an error. A store whose calls never
  // wait has nothing to withdraw.
  virtual void withdraw_waiting_call() {}
};

// The store of this system. Making it cannot fail: the service is reached on each call.
std::unique_ptr<CredentialStore> make_system_credential_store();

}  // namespace balcora::platform
