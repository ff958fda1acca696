// The secure-storage commands over a fake credential store, and the UTF-16 measure of the limit.
// The same commands against a real Secret Service: tests/integration/secret_service.

#include "support/command_results.h"
#include "main/secure_storage.h"
#include "platform/utf16_length.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using balcora::testing_support::error_of;
using balcora::testing_support::value_of;

using balcora::commands::CredentialStoreAccess;
using balcora::commands::secure_delete_in;
using balcora::commands::secure_get_in;
using balcora::commands::secure_set_in;
using balcora::framework::CommandError;
using balcora::framework::CommandResult;
using balcora::framework::Json;
using balcora::platform::CredentialEntry;
using balcora::platform::CredentialError;
using balcora::platform::CredentialOutcome;
using balcora::platform::CredentialRead;
using balcora::platform::utf16_length;

// Serves twice: as the service half of an item's key in the store and as the tail of its label, as
// in refresh_token.store.balcora.vendalume.
constexpr const char* identifier = "store.balcora.vendalume";

// Items by (service, user), the labels they were written with, and every call in order.
class FakeStore final : public balcora::platform::CredentialStore {
 public:
  std::map<std::pair<std::string, std::string>, std::string> secrets;
  std::vector<std::string> calls;             // "read <label>", "write <label>", "remove <label>"
  std::optional<std::string> failure;         // when set, every call fails with this text

  CredentialRead read(const CredentialEntry& entry) override {
    // Each operation is recorded before the failure check, so a call that fails still shows up in
    // the list.
    calls.push_back("read " + entry.label);
    if (failure) return CredentialError{*failure};
    auto it = secrets.find({entry.service, entry.user});
    // Absence is an empty optional, a different thing from a CredentialError; the commands turn it
    // into JSON null.
    if (it == secrets.end()) return std::optional<std::string>{};
    return std::optional<std::string>{it->second};
  }
  CredentialOutcome write(const CredentialEntry& entry, std::string_view secret) override {
    calls.push_back("write " + entry.label);
    if (failure) return CredentialError{*failure};
    secrets[{entry.service, entry.user}] = std::string(secret);
    // For write and remove an empty outcome means success, while a value is the error.
    return std::nullopt;
  }
  CredentialOutcome remove(const CredentialEntry& entry) override {
    calls.push_back("remove " + entry.label);
    if (failure) return CredentialError{*failure};
    // Erasing a key that is not in the map does nothing, so removing an absent item counts as
    // success.
    secrets.erase({entry.service, entry.user});
    return std::nullopt;
  }
};

// gtest builds a new fixture for each test, so the store starts empty and the request count at
// zero. The commands get the access function rather than the store itself, which lets a test see
// whether they asked for it at all.
class SecureStorage : public testing::Test {
 protected:
  FakeStore store;
  int store_requests = 0;  // how often the commands asked for the store (its lazy creation)
  CredentialStoreAccess access = [this]() -> balcora::platform::CredentialStore& {
    ++store_requests;
    return store;
  };
};


// The count is of pieces, not bytes: "ç" repeated 1280 times is 2,560 bytes long.
std::string repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST_F(SecureStorage, EachAllowedKeyNamesItsOwnItemUnderTheIdentifier) {
  EXPECT_EQ(value_of(secure_set_in(access, identifier, "refresh_token", "rt-1")), nullptr);
  EXPECT_EQ(value_of(secure_set_in(access, identifier, "device_credential", "dc-1")), nullptr);

  // Comparing the whole map also proves that nothing else was stored and that the second write did
  // not replace the first.
  const decltype(store.secrets) expected = {{{identifier, "refresh_token"}, "rt-1"},
                                            {{identifier, "device_credential"}, "dc-1"}};
  EXPECT_EQ(store.secrets, expected);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"write refresh_token.store.balcora.vendalume",
                                                   "write device_credential.store.balcora.vendalume"}));
  EXPECT_EQ(value_of(secure_get_in(access, identifier, "refresh_token")), "rt-1");
}

// The delete is made twice to show that it can be repeated without error.
TEST_F(SecureStorage, AbsentItemReadsAsNullAndDeletesWithoutError) {
  EXPECT_EQ(value_of(secure_get_in(access, identifier, "refresh_token")), nullptr);
  EXPECT_EQ(value_of(secure_delete_in(access, identifier, "device_credential")), nullptr);
  EXPECT_EQ(value_of(secure_delete_in(access, identifier, "device_credential")), nullptr);
}

// Keys outside the allow-list, compared byte for byte.
class RefusedKey : public SecureStorage, public testing::WithParamInterface<std::string> {};

// Covers read, write and delete with the same key, since each command has to make the check itself
// or share it.
TEST_P(RefusedKey, IsRefusedByNameWithoutCreatingOrTouchingTheStore) {
  const std::string& key = GetParam();
  // The refused key is echoed unchanged, line break or NUL included; comparing std::string values
  // looks at those bytes too.
  const std::string expected = "Chave não permitida no cofre: " + key;
  EXPECT_EQ(error_of(secure_get_in(access, identifier, key)), expected);
  EXPECT_EQ(error_of(secure_set_in(access, identifier, key, "x")), expected);
  EXPECT_EQ(error_of(secure_delete_in(access, identifier, key)), expected);
  // Zero requests means the key is checked before the access function is called, so a refused key
  // never causes the store to be created.
  EXPECT_EQ(store_requests, 0);
  EXPECT_TRUE(store.calls.empty());
}

// The explicit length 14 keeps the NUL after the 13 letters of refresh_token, which a plain
// literal would lose. The other keys differ by case, a space, a hyphen or a line break, are empty
// or unrelated, or are a full item label.
INSTANTIATE_TEST_SUITE_P(Keys, RefusedKey,
                         testing::Values("", "Refresh_Token", "REFRESH_TOKEN", "refresh_token ", " refresh_token",
                                         "refresh-token", "device_credential\n", std::string("refresh_token\0", 14),
                                         "settings", "refresh_token.store.balcora.vendalume"));

// The empty string must come back as an empty string, not as the null that stands for an absent
// item. The last value needs its explicit length 3, or it would end at the NUL.
TEST_F(SecureStorage, ValueRoundTripsUnchanged) {
  for (const std::string& value : {std::string(""), std::string("aç\"\\\n\tb"), std::string("caixa 😀 𝄞"),
                                  std::string("a\0b", 3)}) {
    // Stops at the first failed write, because the read after it would return the value of the
    // previous round.
    ASSERT_EQ(value_of(secure_set_in(access, identifier, "refresh_token", value)), nullptr);
    EXPECT_EQ(value_of(secure_get_in(access, identifier, "refresh_token")), value);
  }
}

struct LimitCase {
  const char* name;
  std::string value;
  bool stored;
};

// Combines the fixture's store with a parameter, so each case gets its own fresh store.
class SecretLimit : public SecureStorage, public testing::WithParamInterface<LimitCase> {};

// The limit is 1,280 UTF-16 code units however many bytes the UTF-8 form takes.
TEST_P(SecretLimit, StoresUpTo1280CodeUnitsAndKeepsTheEarlierSecretBeyond) {
  const auto& c = GetParam();
  const std::pair<std::string, std::string> item{identifier, "refresh_token"};
  // Put straight into the map rather than through write(), so the list of calls stays empty and
  // can be checked below.
  store.secrets[item] = "earlier";
  const auto result = secure_set_in(access, identifier, "refresh_token", c.value);
  if (c.stored) {
    EXPECT_EQ(value_of(result), nullptr);
    EXPECT_EQ(store.secrets[item], c.value);
  } else {
    // The text counts bytes of UTF-16: 1,280 code units of two bytes each make 2,560.
    EXPECT_EQ(error_of(result), "Value of 'secret' is longer than the platform limit of 2560 bytes");
    EXPECT_EQ(store.secrets[item], "earlier");
    // The length is checked before the store is used: neither a write nor a removal of the earlier
    // secret is attempted.
    EXPECT_TRUE(store.calls.empty());
  }
}

// An emoji takes two units, so 640 of them make exactly 1,280 and one more letter makes 1,281,
// which is refused. A letter, 639 emoji and a letter give 1 + 1278 + 1 = 1,280 and still fit,
// though a pair then starts at an odd position.
INSTANTIATE_TEST_SUITE_P(
    Values, SecretLimit,
    testing::Values(LimitCase{"ascii_1280", std::string(1280, 'a'), true},
                    LimitCase{"ascii_1281", std::string(1281, 'a'), false},
                    // Two UTF-8 bytes, one code unit each: 2,560 bytes of UTF-8 still fit.
                    LimitCase{"accents_1280", repeat("ç", 1280), true},
                    LimitCase{"accents_1281", repeat("ç", 1281), false},
                    // Four UTF-8 bytes, a surrogate pair each.
                    LimitCase{"emoji_640", repeat("😀", 640), true},
                    LimitCase{"emoji_640_and_a", repeat("😀", 640) + "a", false},
                    LimitCase{"a_and_emoji_639_and_a", "a" + repeat("😀", 639) + "a", true}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(SecureStorage, ValueThatIsNotUtf8IsRefusedAndNothingIsWritten) {
  // The first two bytes are fine and the last is not, so the value is refused as a whole and not
  // shortened to its valid part.
  EXPECT_EQ(error_of(secure_set_in(access, identifier, "device_credential", "ok\xff")),
            "Value of 'secret' is not valid UTF-8 text");
  EXPECT_EQ(store.calls, std::vector<std::string>{});
}

TEST_F(SecureStorage, StoreFailuresPassOnTheStoresOwnText) {
  // The same text must come back from read, write and delete, with nothing put before or after it.
  store.failure = "Cannot autolaunch D-Bus without X11 $DISPLAY";
  EXPECT_EQ(error_of(secure_get_in(access, identifier, "refresh_token")), *store.failure);
  EXPECT_EQ(error_of(secure_set_in(access, identifier, "refresh_token", "x")), *store.failure);
  EXPECT_EQ(error_of(secure_delete_in(access, identifier, "refresh_token")), *store.failure);
}

// An empty units value means the text must be refused, which is different from the 0 expected for
// empty text.
struct Utf16Case {
  const char* name;
  std::string utf8;
  std::optional<std::size_t> units;
};

class Utf16Length : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Length, CountsCodeUnitsOrRefusesInvalidUtf8) { EXPECT_EQ(utf16_length(GetParam().utf8), GetParam().units); }

// Three characters above U+FFFF give 3 x 2 = 6 units, while U+FFFF itself still takes one. The
// explicit lengths keep the NULs inside the strings, and the case with a bad byte after a NUL
// shows that checking goes on past it. An overlong form, an encoded surrogate and a value above
// U+10FFFF are refused even though their bytes look like a sequence.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Length,
    testing::Values(Utf16Case{"empty", "", 0}, Utf16Case{"ascii", "token-123", 9},
                    Utf16Case{"accents", "Ação", 4},                   // two-byte sequences
                    Utf16Case{"bmp_three_bytes", "€\xef\xbf\xbf", 2},  // U+20AC, U+FFFF
                    Utf16Case{"surrogate_pairs", "😀𝄞\xf4\x8f\xbf\xbf", 6},  // U+1F600, U+1D11E, U+10FFFF
                    Utf16Case{"nul_is_a_character", std::string("a\0\0b", 4), 4},
                    Utf16Case{"stray_continuation", "a\x80", std::nullopt},
                    Utf16Case{"truncated_sequence", "\xe2\x82", std::nullopt},
                    Utf16Case{"invalid_after_nul", std::string("a\0\xc3", 3), std::nullopt},
                    Utf16Case{"overlong_slash", "\xc0\xaf", std::nullopt},
                    Utf16Case{"encoded_surrogate", "\xed\xa0\x80", std::nullopt},
                    Utf16Case{"past_10ffff", "\xf4\x90\x80\x80", std::nullopt},
                    Utf16Case{"byte_ff", "\xff", std::nullopt}),
    [](const testing::TestParamInfo<Utf16Case>& info) { return std::string(info.param.name); });

}  // namespace
