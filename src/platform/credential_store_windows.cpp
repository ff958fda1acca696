// The credential store over the Windows Credential Manager: one generic credential of the
// current user per entry, whose target name is "<user>.<service>" (no prefix, the divider ".",
// no suffix), so entries written by earlier runs and versions are found again under that name.

#include "platform/credential_store.h"
#include "platform/utf16.h"
#include "platform/win32_text.h"

#include <wincred.h>

#include <memory>

namespace balcora::platform {
namespace {

struct CredFreeDeleter {
  void operator()(CREDENTIALW* credential) const { CredFree(credential); }
};
using CredentialPtr = std::unique_ptr<CREDENTIALW, CredFreeDeleter>;

std::wstring target_name(const CredentialEntry& entry) { return win32::wide(entry.user + "." + entry.service); }

CredentialError failure(std::string_view action, const CredentialEntry& entry, DWORD code) {
  return CredentialError{"Windows Credential Manager could not " + std::string(action) + " '" + entry.user + "." +
                         entry.service + "': " + win32::system_message(code) + " (" + std::to_string(code) + ")"};
}

struct Existing {
  CredentialPtr credential;  // null when there is none
  DWORD error = ERROR_SUCCESS;
};

Existing read_existing(const std::wstring& target) {
  CREDENTIALW* raw = nullptr;
  if (CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &raw)) return {CredentialPtr(raw), ERROR_SUCCESS};
  return {nullptr, GetLastError()};
}

class CredentialManagerStore final : public CredentialStore {
 public:
  CredentialRead read(const CredentialEntry& entry) override {
    const auto existing = read_existing(target_name(entry));
    if (!existing.credential) {
      if (existing.error == ERROR_NOT_FOUND) return std::optional<std::string>{};
      return failure("read", entry, existing.error);
    }
    // The secret is UTF-16 little-endian without a terminator: an odd length or an unpaired
    // surrogate is a damaged value, never handed on.
    const DWORD size = existing.credential->CredentialBlobSize;
    if (size % 2 != 0) {
      return CredentialError{"The secret of '" + entry.user + "." + entry.service + "' has an odd number of bytes (" +
                             std::to_string(size) + ") and is not UTF-16 text"};
    }
    std::u16string units(size / 2, u'\0');
    const BYTE* blob = existing.credential->CredentialBlob;
    for (std::size_t i = 0; i < units.size(); ++i) {
      units[i] = static_cast<char16_t>(blob[2 * i] | (blob[2 * i + 1] << 8));
    }
    auto text = utf16_to_utf8(units);
    if (!text) return CredentialError{"The secret of '" + entry.user + "." + entry.service + "' is not valid UTF-16 text"};
    return std::optional<std::string>{std::move(*text)};
  }

  CredentialOutcome write(const CredentialEntry& entry, std::string_view secret) override {
    const auto units = utf8_to_utf16(secret);
    if (!units) return CredentialError{"Value of 'secret' is not valid UTF-8 text"};
    if (units->size() * 2 > credential_secret_limit_bytes) {
      return CredentialError{secret_too_long_text()};
    }
    std::basic_string<BYTE> blob;
    blob.reserve(units->size() * 2);
    for (const char16_t unit : *units) {
      blob += static_cast<BYTE>(unit & 0xFF);
      blob += static_cast<BYTE>(unit >> 8);
    }

    const std::wstring target = target_name(entry);
    std::wstring user = win32::wide(entry.user);
    // Replacing the secret of an entry keeps what it already says about itself.
    const auto existing = read_existing(target);
    if (!existing.credential && existing.error != ERROR_NOT_FOUND) return failure("read", entry, existing.error);

    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = const_cast<wchar_t*>(target.c_str());
    credential.UserName = user.data();
    credential.Persist = CRED_PERSIST_ENTERPRISE;
    credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
    credential.CredentialBlob = blob.empty() ? nullptr : blob.data();
    if (existing.credential) {
      credential.UserName = existing.credential->UserName;
      credential.TargetAlias = existing.credential->TargetAlias;
      credential.Comment = existing.credential->Comment;
    }
    if (!CredWriteW(&credential, 0)) return failure("write", entry, GetLastError());
    return std::nullopt;
  }

  CredentialOutcome remove(const CredentialEntry& entry) override {
    if (CredDeleteW(target_name(entry).c_str(), CRED_TYPE_GENERIC, 0)) return std::nullopt;
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_FOUND) return std::nullopt;
    return failure("remove", entry, error);
  }
};

}  // namespace

std::unique_ptr<CredentialStore> make_system_credential_store() {
  return std::make_unique<CredentialManagerStore>();
}

}  // namespace balcora::platform
