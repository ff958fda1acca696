// The credential store over the Secret Service (GNOME Keyring, KeePassXC, KWallet...) through
// libsecret. An item is found by its attributes service and user alone, so items written by
// earlier versions of the program, or by another client such as secret-tool, are found again.

#include "platform/credential_store.h"
#include "platform/utf16_length.h"

#include <libsecret/secret.h>

#include <memory>
#include <mutex>

namespace balcora::platform {
namespace {

struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct HashTableUnref {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using AttributesPtr = std::unique_ptr<GHashTable, HashTableUnref>;

struct SecretValueUnref {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using SecretValuePtr = std::unique_ptr<SecretValue, SecretValueUnref>;

// A list of SecretItem* that owns the list and a reference to each item.
struct ItemListFree {
  void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
using ItemListPtr = std::unique_ptr<GList, ItemListFree>;

// The content type of every secret written here.
constexpr const char* text_content_type = "text/plain";

// The failure of a libsecret call: GLib's message, unchanged.
CredentialError error_text(ErrorPtr error) {
  return CredentialError{error ? error->message : "the Secret Service reported a failure without a reason"};
}

SecretSchema make_credential_schema() {
  SecretSchema schema{};
  schema.name = "store.balcora.Credential";
  // The schema name is stored on new items but not required when searching: the two
  // attributes alone name the item.
  schema.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
  schema.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
  schema.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
  return schema;
}

class SecretServiceStore final : public CredentialStore {
 public:
  CredentialRead read(const CredentialEntry& entry) override {
    const AttributesPtr attributes = attributes_of(entry);
    const Withdrawable call(*this);
    GError* raw_error = nullptr;
    const SecretValuePtr value(
        secret_password_lookupv_binary_sync(&schema_, attributes.get(), call.cancellable(), &raw_error));
    ErrorPtr error(raw_error);
    if (error) return error_text(std::move(error));
    if (!value) return std::optional<std::string>{};

    // The secret is judged by its bytes alone: gnome-keyring answers "text/plain" as the content
    // type of every secret, whatever the writer gave, and libsecret's text accessor hands on a
    // "text/plain" secret unchecked and cut at its first NUL byte.
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    std::string secret(bytes ? bytes : "", bytes ? length : 0);
    if (!utf16_length(secret)) {
      return CredentialError{"The secret of '" + entry.label + "' does not decode as UTF-8 text"};
    }
    return std::optional<std::string>{std::move(secret)};
  }

  CredentialOutcome write(const CredentialEntry& entry, std::string_view secret) override {
    const AttributesPtr attributes = attributes_of(entry);
    // Binary-safe: the length travels with the bytes, so a NUL inside the text is kept.
    const SecretValuePtr value(
        secret_value_new(secret.empty() ? "" : secret.data(), static_cast<gssize>(secret.size()),
                         text_content_type));

    // An existing item keeps its label and attributes and gets the new secret. libsecret's own
    // "store" replaces only an item carrying exactly its attributes, schema name included, and
    // would leave an item written by another client beside a new one.
    const Withdrawable call(*this);
    GError* raw_error = nullptr;
    const ItemListPtr items(secret_service_search_sync(
        nullptr, &schema_, attributes.get(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK), call.cancellable(), &raw_error));
    if (ErrorPtr error(raw_error); error) return error_text(std::move(error));

    if (!items) {
      if (!secret_password_storev_binary_sync(&schema_, attributes.get(), SECRET_COLLECTION_DEFAULT,
                                              entry.label.c_str(), value.get(), call.cancellable(),
                                              &raw_error)) {
        return error_text(ErrorPtr(raw_error));
      }
      return std::nullopt;
    }
    for (GList* node = items.get(); node != nullptr; node = node->next) {
      if (!secret_item_set_secret_sync(SECRET_ITEM(node->data), value.get(), call.cancellable(), &raw_error)) {
        return error_text(ErrorPtr(raw_error));
      }
    }
    return std::nullopt;
  }

  CredentialOutcome remove(const CredentialEntry& entry) override {
    const AttributesPtr attributes = attributes_of(entry);
    const Withdrawable call(*this);
    GError* raw_error = nullptr;
    // FALSE without an error means that nothing matched, which is not a failure here.
    secret_password_clearv_sync(&schema_, attributes.get(), call.cancellable(), &raw_error);
    if (ErrorPtr error(raw_error); error) return error_text(std::move(error));
    return std::nullopt;
  }

 void withdraw_waiting_call() override {
    std::lock_guard lock(mutex_);
    if (current_) g_cancellable_cancel(current_);
  }

 private:
  // The cancellable of one call, known to the store while the call runs so that another thread
  // can withdraw it (libsecret then dismisses a prompt it is waiting on).
  class Withdrawable {
   public:
    explicit Withdrawable(SecretServiceStore& store) : store_(store), cancellable_(g_cancellable_new()) {
      std::lock_guard lock(store_.mutex_);
      store_.current_ = cancellable_;
    }
    ~Withdrawable() {
      {
        std::lock_guard lock(store_.mutex_);
        if (store_.current_ == cancellable_) store_.current_ = nullptr;
      }
      g_object_unref(cancellable_);
    }
    Withdrawable(const Withdrawable&) = delete;
    Withdrawable& operator=(const Withdrawable&) = delete;
    GCancellable* cancellable() const { return cancellable_; }

   private:
    SecretServiceStore& store_;
    GCancellable* cancellable_;
  };

  AttributesPtr attributes_of(const CredentialEntry& entry) const {
    return AttributesPtr(secret_attributes_build(&schema_, "service", entry.service.c_str(), "user",
                                                 entry.user.c_str(), nullptr));
  }

  const SecretSchema schema_ = make_credential_schema();
  std::mutex mutex_;
  GCancellable* current_ = nullptr;  // the call in progress, guarded by mutex_
};

}  // namespace

std::unique_ptr<CredentialStore> make_system_credential_store() { return std::make_unique<SecretServiceStore>(); }

}  // namespace balcora::platform
