// secure_get, secure_set and secure_delete against a real Secret Service: the private, unlocked
// gnome-keyring-daemon that run-with-keyring starts. What the commands write is read back with
// secret-tool, a separate client, and what secret-tool (or libsecret with other content types)
// writes is read by the commands, so both sides of the keyring are seen.

#include "support/command_results.h"
#include "main/command_services.h"
#include "main/native_commands.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using balcora::testing_support::error_of;
using balcora::testing_support::value_of;

using balcora::commands::CommandServices;
using balcora::framework::CommandError;
using balcora::framework::CommandResult;
using balcora::framework::Json;
namespace commands = balcora::commands;

constexpr const char* identifier = "store.balcora.vendalume";
const CommandServices services{identifier, true, nullptr};

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct GBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct GErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using BytesPtr = std::unique_ptr<GBytes, GBytesUnref>;
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

std::string text_of(GBytes* bytes) {
  if (!bytes) return {};
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return std::string(data ? data : "", data ? size : 0);
}

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a program with `input` on its standard input; no shell between.
ToolRun run_tool(const std::vector<std::string>& args, std::string_view input = {}) {
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  GError* raw_error = nullptr;
  const std::unique_ptr<GSubprocess, GObjectUnref> process(g_subprocess_newv(
      argv.data(),
      static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                                    G_SUBPROCESS_FLAGS_STDERR_PIPE),
      &raw_error));
  if (!process) return ToolRun{-1, {}, ErrorPtr(raw_error)->message};
  const BytesPtr stdin_bytes(g_bytes_new(input.data(), input.size()));
  GBytes* out = nullptr;
  GBytes* err = nullptr;
  const bool communicated = g_subprocess_communicate(process.get(), stdin_bytes.get(), nullptr, &out, &err, &raw_error);
  const BytesPtr out_owner(out), err_owner(err);
  if (!communicated) return ToolRun{-1, {}, ErrorPtr(raw_error)->message};
  const int status = g_subprocess_get_if_exited(process.get()) ? g_subprocess_get_exit_status(process.get()) : -1;
  return ToolRun{status, text_of(out), text_of(err)};
}

ToolRun secret_tool(std::vector<std::string> args, std::string_view input = {}) {
  args.insert(args.begin(), "secret-tool");
  return run_tool(args, input);
}
ToolRun lookup_by_secret_tool(const std::string& key) {
  return secret_tool({"lookup", "service", identifier, "user", key});
}
void store_by_secret_tool(const std::string& key, std::string_view secret, const std::string& label) {
  const auto run = secret_tool({"store", "--label=" + label, "service", identifier, "user", key}, secret);
  ASSERT_EQ(run.status, 0) << run.err;
}
// Every item under the application identifier, as secret-tool prints them: label and secret on
// standard output, one block per item.
std::string items_under_identifier() { return secret_tool({"search", "--all", "service", identifier}).out; }

// Writes an item as another program could: libsecret with a content type of its choosing and
// only the two attributes.
void store_by_libsecret(const std::string& key, std::string_view bytes, const char* content_type) {
  const std::unique_ptr<GHashTable, decltype(&g_hash_table_unref)> attributes(
      g_hash_table_new(g_str_hash, g_str_equal), &g_hash_table_unref);
  g_hash_table_insert(attributes.get(), const_cast<char*>("service"), const_cast<char*>(identifier));
  g_hash_table_insert(attributes.get(), const_cast<char*>("user"), const_cast<char*>(key.c_str()));
  const std::unique_ptr<SecretValue, decltype(&secret_value_unref)> value(
      secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), content_type), &secret_value_unref);
  GError* raw_error = nullptr;
  const bool stored = secret_service_store_sync(nullptr, nullptr, attributes.get(), SECRET_COLLECTION_DEFAULT,
                                                "written elsewhere", value.get(), nullptr, &raw_error);
  ASSERT_TRUE(stored) << ErrorPtr(raw_error)->message;
}


std::string repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::size_t count_of(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// Each test starts from a keyring without items under the identifier.
class SecretService : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* key : {"refresh_token", "device_credential", "Refresh_Token", ""}) {
      secret_tool({"clear", "service", identifier, "user", key});
    }
    ASSERT_EQ(items_under_identifier(), "");
  }
};

TEST_F(SecretService, NothingStoredReadsAsNull) {
  EXPECT_EQ(value_of(commands::secure_get(services, "refresh_token")), nullptr);
  EXPECT_EQ(value_of(commands::secure_get(services, "device_credential")), nullptr);
}

TEST_F(SecretService, StoredValueRoundTripsAndIsTheKeyringsItem) {
  for (const std::string& value :
       {std::string("rt-7f3a.9c"), std::string("Ação ç \"aspas\" \\ \n fim"), std::string("😀 caixa 𝄞"),
        std::string("a\0b", 3), std::string(""), repeat("😀", 639) + "ab"}) {
    ASSERT_EQ(value_of(commands::secure_set(services, "refresh_token", value)), nullptr);
    EXPECT_EQ(value_of(commands::secure_get(services, "refresh_token")), value);
    // Another client sees exactly these bytes under service = identifier, user = key.
    const auto seen = lookup_by_secret_tool("refresh_token");
    EXPECT_EQ(seen.status, 0) << seen.err;
    EXPECT_EQ(seen.out, value);
  }
  // One item, replaced in place, labelled "<key>.<identifier>".
  const std::string items = items_under_identifier();
  EXPECT_EQ(count_of(items, "label = "), 1u) << items;
  EXPECT_NE(items.find("label = refresh_token.store.balcora.vendalume\n"), std::string::npos) << items;
}

TEST_F(SecretService, LimitIs1280CodeUnitsAndALongerValueLeavesTheSecretAsItWas) {
  const std::string fits = repeat("😀", 600) + repeat("ç", 80);  // 1,200 + 80 code units
  ASSERT_EQ(value_of(commands::secure_set(services, "device_credential", fits)), nullptr);
  EXPECT_EQ(lookup_by_secret_tool("device_credential").out, fits);

  for (const std::string& too_long : {fits + "a", std::string(1281, 'x')}) {
    EXPECT_EQ(error_of(commands::secure_set(services, "device_credential", too_long)),
              "Value of 'secret' is longer than the platform limit of 2560 bytes");
  }
  EXPECT_EQ(lookup_by_secret_tool("device_credential").out, fits);
  EXPECT_EQ(value_of(commands::secure_get(services, "device_credential")), fits);
}

TEST_F(SecretService, DeleteRemovesTheItemAndDeletingAgainSucceeds) {
  ASSERT_EQ(value_of(commands::secure_set(services, "device_credential", "dc")), nullptr);
  ASSERT_EQ(value_of(commands::secure_set(services, "refresh_token", "rt")), nullptr);
  EXPECT_EQ(value_of(commands::secure_delete(services, "device_credential")), nullptr);
  EXPECT_EQ(value_of(commands::secure_delete(services, "device_credential")), nullptr);

  EXPECT_EQ(lookup_by_secret_tool("device_credential").status, 1);  // secret-tool: nothing found
  EXPECT_EQ(value_of(commands::secure_get(services, "device_credential")), nullptr);
  EXPECT_EQ(lookup_by_secret_tool("refresh_token").out, "rt");  // the other key is untouched
}

TEST_F(SecretService, KeyOutsideTheAllowListIsRefusedAndTheKeyringIsLeftAlone) {
  store_by_secret_tool("Refresh_Token", "kept", "under a wrongly cased key");
  for (const std::string& key : {std::string("Refresh_Token"), std::string("")}) {
    const std::string refusal = "Chave não permitida no cofre: " + key;
    EXPECT_EQ(error_of(commands::secure_get(services, key)), refusal);
    EXPECT_EQ(error_of(commands::secure_set(services, key, "new")), refusal);
    EXPECT_EQ(error_of(commands::secure_delete(services, key)), refusal);
  }
  EXPECT_EQ(lookup_by_secret_tool("Refresh_Token").out, "kept");
  EXPECT_EQ(lookup_by_secret_tool("").status, 1);
  EXPECT_EQ(count_of(items_under_identifier(), "label = "), 1u);
}

TEST_F(SecretService, ItemOfAnotherClientIsUpdatedInPlaceKeepingItsLabel) {
  store_by_secret_tool("refresh_token", "old", "written by an earlier version");
  EXPECT_EQ(value_of(commands::secure_get(services, "refresh_token")), "old");

  ASSERT_EQ(value_of(commands::secure_set(services, "refresh_token", "new")), nullptr);
  EXPECT_EQ(value_of(commands::secure_get(services, "refresh_token")), "new");
  const std::string items = items_under_identifier();
  EXPECT_EQ(items.find("secret = old"), std::string::npos) << items;
  EXPECT_EQ(count_of(items, "label = "), 1u) << items;
  EXPECT_NE(items.find("label = written by an earlier version\n"), std::string::npos) << items;
}

struct ForeignItem {
  const char* name;
  std::string bytes;
  const char* content_type;  // nullptr: written by secret-tool, which says "text/plain"
  bool decodes;
};

class ForeignSecret : public SecretService, public testing::WithParamInterface<ForeignItem> {};

// A secret another client wrote is answered only when its bytes are UTF-8; otherwise the store's
// error, never the bytes as if they were text. The content type does not decide: gnome-keyring
// answers "text/plain" for every secret, whatever type it was written with.
TEST_P(ForeignSecret, IsAnsweredOnlyWhenItDecodesAsText) {
  const auto& c = GetParam();
  if (c.content_type) {
    store_by_libsecret("refresh_token", c.bytes, c.content_type);
  } else {
    store_by_secret_tool("refresh_token", c.bytes, "written by secret-tool");
  }
  ASSERT_EQ(lookup_by_secret_tool("refresh_token").out, c.bytes);  // the keyring really holds these bytes

  const auto result = commands::secure_get(services, "refresh_token");
  if (c.decodes) {
    EXPECT_EQ(value_of(result), c.bytes);
  } else {
    EXPECT_EQ(error_of(result),
              "The secret of 'refresh_token.store.balcora.vendalume' does not decode as UTF-8 text");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, ForeignSecret,
    testing::Values(ForeignItem{"secret_tool_text", "de outro cliente ç 😀", nullptr, true},
                    ForeignItem{"secret_tool_latin1", "caf\xe9", nullptr, false},
                    ForeignItem{"plain_text_truncated_sequence", "ok\xf0\x9f\x98", "text/plain", false},
                    ForeignItem{"binary_type_utf8", "legado", "application/octet-stream", true},
                    ForeignItem{"binary_type_invalid", "\xc3\x28", "application/octet-stream", false},
                    ForeignItem{"image", "\x89PNG\r\n", "image/png", false}),
    [](const testing::TestParamInfo<ForeignItem>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  // These tests write to the Secret Service of the session they run in: only ever a private one.
  if (!std::getenv("BALCORA_PRIVATE_KEYRING")) {
    std::cerr << "Run through run-with-keyring (ctest does), never against the user's own keyring.\n";
    return 2;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
