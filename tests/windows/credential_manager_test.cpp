// The secure-storage commands against Wine's Credential Manager. The suites run as two processes
// of one prefix, one after the other (see CMakeLists.txt): FirstRun writes, SecondRun finds what
// the first process left, as a later start of the program would.

#include "support/command_results.h"
#include "framework/app_config.h"
#include "main/commands.h"

#include <windows.h>
#include <wincred.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using balcora::commands::dispatch_command;
using balcora::testing_support::answer_of;
using balcora::testing_support::error_of;
using balcora::testing_support::RecordedLog;
using Json = balcora::framework::Json;

// Secrets are written and read through dispatch_command, while the same entries are inspected and
// planted directly with CredReadW and CredWriteW, so the stored form is checked independently of
// the commands. The tests share the user's credential store and build on one another in
// declaration order. FirstRun starts with nothing stored and leaves a refresh_token and a foreign
// device_credential; SecondRun reads both, replaces one, damages the other and deletes them.
// Shuffling the tests, or running one alone, changes what they find.
const std::string identifier(balcora::config::app_config_data.identifier);

// CredReadW allocates the structure together with the strings and blob it points to, and CredFree
// releases them all. Pointers such as UserName are therefore valid only while the CredentialPtr
// lives.
struct CredFreeDeleter {
  void operator()(CREDENTIALW* credential) const { CredFree(credential); }
};
using CredentialPtr = std::unique_ptr<CREDENTIALW, CredFreeDeleter>;

std::wstring target_of(const std::string& key) {
  // The tests find entries by this name, key first and identifier after the dot, so it has to
  // match the name the commands store under.
  const std::string target = key + "." + identifier;
  return std::wstring(target.begin(), target.end());  // ASCII
}

CredentialPtr read_credential(const std::string& key) {
  CREDENTIALW* raw = nullptr;
  // Any failure gives nullptr, not just a missing entry; the reason stays in GetLastError for the
  // caller.
  if (!CredReadW(target_of(key).c_str(), CRED_TYPE_GENERIC, 0, &raw)) return nullptr;
  return CredentialPtr(raw);
}

// What another program could leave under the same target name.
void write_foreign_credential(const std::string& key, std::basic_string<BYTE> blob, const wchar_t* comment) {
  // CREDENTIALW takes non-const string pointers, so these are writable local copies. They must
  // live until CredWriteW returns.
  std::wstring target = target_of(key);
  std::wstring user = L"outro-programa";
  std::wstring alias = L"apelido";
  CREDENTIALW credential{};
  credential.Type = CRED_TYPE_GENERIC;
  credential.TargetName = target.data();
  credential.UserName = user.data();
  credential.TargetAlias = alias.data();
  // The cast only satisfies the field's type. A null comment leaves the entry without one.
  credential.Comment = const_cast<wchar_t*>(comment);
  credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
  credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
  credential.CredentialBlob = blob.data();
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the
  // calling test carries on.
  ASSERT_TRUE(CredWriteW(&credential, 0)) << GetLastError();
}

std::string call(const std::string& command, const Json& args) {
  RecordedLog log;
  const auto result = dispatch_command(log.services(identifier), command, args);
  if (!result) return "<not a native command>";
  return std::holds_alternative<Json>(*result) ? answer_of(*result) : "error: " + error_of(*result);
}

// "primeiro" with a character beyond the Basic Multilingual Plane, kept as a surrogate pair.
const std::string first_secret = "primeiro \xF0\x9F\x96\xA8";

TEST(FirstRun, NothingIsStoredAtFirst) {
  EXPECT_EQ(call("secure_get", {{"key", "refresh_token"}}), "null");
  EXPECT_EQ(read_credential("refresh_token"), nullptr);
  // This is the code CredReadW left inside read_credential; another Windows call placed in between
  // could overwrite it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND));
  EXPECT_EQ(call("secure_delete", {{"key", "device_credential"}}), "null");
  // The repeat shows that deleting an absent key succeeds each time.
  EXPECT_EQ(call("secure_delete", {{"key", "device_credential"}}), "null");
}

TEST(FirstRun, WritesAGenericCredentialOfTheUser) {
  ASSERT_EQ(call("secure_set", {{"key", "refresh_token"}, {"value", first_secret}}), "null");
  const auto credential = read_credential("refresh_token");
  ASSERT_NE(credential, nullptr);
  EXPECT_EQ(credential->Type, static_cast<DWORD>(CRED_TYPE_GENERIC));
  EXPECT_EQ(std::wstring(credential->UserName), L"refresh_token");
  EXPECT_EQ(credential->Persist, static_cast<DWORD>(CRED_PERSIST_ENTERPRISE));
  EXPECT_EQ(credential->Comment, nullptr);
  EXPECT_EQ(credential->TargetAlias, nullptr);
  // UTF-16 little-endian without a terminator: 9 units of "primeiro " and a surrogate pair.
  const std::basic_string<BYTE> blob(credential->CredentialBlob, credential->CredentialBlobSize);
  // The last character is U+1F5A8: less 0x10000 it is 0xF5A8, which splits into the units D83D and
  // DDA8, stored low byte first. That makes 11 units, 22 bytes.
  const std::basic_string<BYTE> expected = {'p', 0, 'r', 0, 'i', 0, 'm', 0, 'e', 0, 'i', 0, 'r', 0, 'o', 0,
                                            ' ', 0, 0x3D, 0xD8, 0xA8, 0xDD};
  EXPECT_EQ(blob, expected);
  EXPECT_EQ(call("secure_get", {{"key", "refresh_token"}}), Json(first_secret).dump());
}

TEST(FirstRun, LeavesAnEntryOfAnotherProgramForTheNextRun) {
  // Five letters in UTF-16 make 10 bytes, the size a later test checks; SecondRun reads them back
  // as "antes".
  write_foreign_credential("device_credential", {'a', 0, 'n', 0, 't', 0, 'e', 0, 's', 0}, L"escrito por outro programa");
}

TEST(FirstRun, KeysOffTheAllowListAreRefusedUntouched) {
  // In turn: another case, an empty key, a trailing space and an unrelated word, so the match must
  // be exact.
  for (const std::string key : {"Refresh_Token", "", "refresh_token ", "senha"}) {
    EXPECT_EQ(call("secure_set", {{"key", key}, {"value", "x"}}), "error: Chave não permitida no cofre: " + key);
    EXPECT_EQ(call("secure_get", {{"key", key}}), "error: Chave não permitida no cofre: " + key);
    EXPECT_EQ(call("secure_delete", {{"key", key}}), "error: Chave não permitida no cofre: " + key);
  }
  // Target names are compared without regard to case: the refused "Refresh_Token" would have
  // reached the entry of refresh_token, which is still as it was.
  EXPECT_EQ(call("secure_get", {{"key", "refresh_token"}}), Json(first_secret).dump());
  // Looks in the store itself, since the refusal text alone would not prove that nothing was
  // written.
  EXPECT_EQ(read_credential("senha"), nullptr);
}

TEST(FirstRun, TheLimitIsCountedInUtf16Units) {
  // 1281 units take 2562 bytes, just over the limit of 2560, although the same text is only 1281
  // bytes in UTF-8.
  const std::string too_long(1281, 'x');
  EXPECT_EQ(call("secure_set", {{"key", "device_credential"}, {"value", too_long}}),
            "error: Value of 'secret' is longer than the platform limit of 2560 bytes");
  // The entry of the other program is still as it was.
  const auto kept = read_credential("device_credential");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->CredentialBlobSize, 10u);
}

TEST(SecondRun, FindsWhatTheFirstRunStored) {
  EXPECT_EQ(call("secure_get", {{"key", "refresh_token"}}), Json(first_secret).dump());
  EXPECT_EQ(call("secure_get", {{"key", "device_credential"}}), Json("antes").dump());
}

TEST(SecondRun, ReplacingASecretKeepsWhatTheEntrySaysAboutItself) {
  // 1280 units take exactly 2560 bytes, the longest value accepted.
  const std::string longest(1280, 'y');
  ASSERT_EQ(call("secure_set", {{"key", "device_credential"}, {"value", longest}}), "null");
  EXPECT_EQ(call("secure_get", {{"key", "device_credential"}}), Json(longest).dump());
  const auto credential = read_credential("device_credential");
  ASSERT_NE(credential, nullptr);
  EXPECT_EQ(credential->CredentialBlobSize, 2560u);
  // User name, comment and alias still come from the foreign entry: replacing the secret changes
  // the blob and keeps these. An entry the command creates itself has neither comment nor alias.
  EXPECT_EQ(std::wstring(credential->UserName), L"outro-programa");
  ASSERT_NE(credential->Comment, nullptr);
  EXPECT_EQ(std::wstring(credential->Comment), L"escrito por outro programa");
  ASSERT_NE(credential->TargetAlias, nullptr);
  EXPECT_EQ(std::wstring(credential->TargetAlias), L"apelido");
}

TEST(SecondRun, ADamagedSecretIsAnErrorNotAValue) {
  write_foreign_credential("refresh_token", {'a', 0, 'b'}, nullptr);  // an odd number of bytes
  const std::string odd = call("secure_get", {{"key", "refresh_token"}});
  EXPECT_TRUE(odd.starts_with("error: ")) << odd;
  // Low byte first, these two bytes are the unit D800, a high surrogate with no low one after it.
  write_foreign_credential("refresh_token", {0x00, 0xD8}, nullptr);  // an unpaired surrogate
  const std::string unpaired = call("secure_get", {{"key", "refresh_token"}});
  EXPECT_TRUE(unpaired.starts_with("error: ")) << unpaired;
}

TEST(SecondRun, RemovedEntriesAreGone) {
  // At this point refresh_token still holds the unpaired surrogate from the test before, so
  // deletion must work without decoding the secret.
  for (const std::string key : {"refresh_token", "device_credential"}) {
    EXPECT_EQ(call("secure_delete", {{"key", key}}), "null");
    EXPECT_EQ(call("secure_get", {{"key", key}}), "null");
    EXPECT_EQ(read_credential(key), nullptr);
    EXPECT_EQ(call("secure_delete", {{"key", key}}), "null");
  }
}

}  // namespace
