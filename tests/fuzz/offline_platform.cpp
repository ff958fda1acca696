// The fuzz target's stand-ins for the two system services that command bodies reach: an
// in-memory credential store and a spooler with two printers that prints nowhere. They replace
// platform/credential_store_linux.cpp and platform/spooler_linux.cpp at link time, so every
// command body runs for real and no Secret Service or CUPS is ever contacted.

#include "platform/credential_store.h"
#include "platform/spooler.h"

#include <map>
#include <utility>

namespace balcora::platform {
namespace {

class MemoryCredentialStore final : public CredentialStore {
 public:
  CredentialRead read(const CredentialEntry& entry) override {
    const auto found = secrets_.find(key(entry));
    if (found == secrets_.end()) return std::optional<std::string>{};
    return std::optional<std::string>{found->second};
  }
  CredentialOutcome write(const CredentialEntry& entry, std::string_view secret) override {
    secrets_[key(entry)] = std::string(secret);
    return std::nullopt;
  }
  CredentialOutcome remove(const CredentialEntry& entry) override {
    secrets_.erase(key(entry));
    return std::nullopt;
  }

 private:
  static std::pair<std::string, std::string> key(const CredentialEntry& entry) { return {entry.service, entry.user}; }
  std::map<std::pair<std::string, std::string>, std::string> secrets_;
};

class NowhereSpooler final : public Spooler {
 public:
  DestinationList destinations() override {
    return std::vector<PrintDestination>{{"Caixa", false, "usb://EPSON/TM-T20"},
                                         {"Cozinha", true, "socket://127.0.0.1:9100"}};
  }
  RawJobOutcome print_raw(std::string_view printer, std::string_view, std::span<const std::uint8_t> bytes) override {
    if (printer != "Caixa" && printer != "Cozinha") {
      return {0, 0, RawJobFailure{RawJobStep::find_printer, "The printer or class does not exist."}};
    }
    return {1, bytes.size(), std::nullopt};
  }
};

}  // namespace

std::unique_ptr<CredentialStore> make_system_credential_store() { return std::make_unique<MemoryCredentialStore>(); }
std::unique_ptr<Spooler> make_system_spooler() { return std::make_unique<NowhereSpooler>(); }

}  // namespace balcora::platform
