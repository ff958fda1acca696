// What the save dialog is asked for, read from the interface's arguments.

#include "framework/plugins/dialog.h"
#include "framework/plugins/save_dialog_request.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace balcora::framework;
using namespace balcora::framework::plugins;

// The parse result is a variant of a request or an error text. Taking the request with std::get
// throws if the arguments were refused, which gtest reports as a failure of this test.
TEST(SaveDialogRequest, ReadsTheSuggestedFileAndItsFilter) {
  const auto args = Json::parse(R"json({"options":{"defaultPath":"vendas-2024.CSV",
      "filters":[{"name":"Planilha (CSV)","extensions":["csv"]}]}})json");
  const auto request = std::get<SaveDialogRequest>(read_save_dialog_request(args));
  EXPECT_EQ(request.default_name, "vendas-2024.CSV");
  // A bare file name has no slash, so the folder half stays empty and the name keeps its capital
  // letters as given.
  EXPECT_EQ(request.default_folder, "");
  // Must be an ASSERT, because the lines below index the first filter and would read past an empty
  // vector.
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].name, "Planilha (CSV)");
  EXPECT_EQ(request.filters[0].extensions, std::vector<std::string>{"csv"});
  // The interface's extension test is case-blind, so is the filter.
  EXPECT_EQ(extension_glob("csv"), "*.[cC][sS][vV]");
  // Letters become a two-case bracket while a digit, having no case, is copied as it is: x1 gives
  // [xX] followed by 1.
  EXPECT_EQ(extension_glob("x1"), "*.[xX]1");
}

TEST(SaveDialogRequest, SplitsAFolderFromTheNameAndToleratesAbsentParts) {
  struct Case {
    const char* args;
    const char* folder;
    const char* name;
  };
  // A file in the root keeps "/" as its folder, but the relative "sub/" is dropped and leaves the
  // folder empty. Null filters, missing options and an empty object count as absent, not as
  // errors.
  const Case cases[] = {
      {R"({"options":{"defaultPath":"/home/ana/Documentos/caixa.xlsx"}})", "/home/ana/Documentos", "caixa.xlsx"},
      {R"({"options":{"defaultPath":"/caixa.xlsx"}})", "/", "caixa.xlsx"},
      {R"({"options":{"defaultPath":"sub/caixa.xlsx"}})", "", "caixa.xlsx"},
      {R"({"options":{"defaultPath":"semextensao"}})", "", "semextensao"},
      {R"({"options":{"defaultPath":"a.zip","filters":null}})", "", "a.zip"},
      {R"({"options":{}})", "", ""},
      {R"({})", "", ""},
  };
  for (const auto& c : cases) {
    const auto read = read_save_dialog_request(Json::parse(c.args));
    // The streamed std::get runs just when the assertion fails, and then the variant does hold the
    // error text.
    ASSERT_TRUE(std::holds_alternative<SaveDialogRequest>(read)) << c.args << ": " << std::get<std::string>(read);
    const auto& request = std::get<SaveDialogRequest>(read);
    EXPECT_EQ(request.default_folder, c.folder) << c.args;
    EXPECT_EQ(request.default_name, c.name) << c.args;
    EXPECT_TRUE(request.filters.empty()) << c.args;
  }
}

// A part that is present must have the right type, unlike an absent one. A filter that has a name
// but no extensions is refused too.
TEST(SaveDialogRequest, RefusesIllTypedOptions) {
  const char* cases[] = {
      R"({"options":"a.csv"})",
      R"({"options":{"defaultPath":5}})",
      R"({"options":{"filters":{"name":"CSV"}}})",
      R"({"options":{"filters":[{"name":"CSV"}]}})",
      R"({"options":{"filters":[{"name":"CSV","extensions":[1]}]}})",
  };
  for (const char* args : cases) {
    const auto read = read_save_dialog_request(Json::parse(args));
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << args;
    // rfind with position 0 can match at the start alone, so this is a starts-with test; the
    // detail after the prefix is left free.
    EXPECT_EQ(std::get<std::string>(read).rfind("invalid args `options` for command `save`: ", 0), 0u) << args;
  }
}

TEST(SaveDialogRequest, TheTestAnswerIsTheFirstLineOrCancelled) {
  EXPECT_EQ(stubbed_save_answer("/tmp/x/out.csv\n"), "/tmp/x/out.csv");
  EXPECT_EQ(stubbed_save_answer("/tmp/x/out.csv"), "/tmp/x/out.csv");
  // Empty text and a lone line break both have an empty first line, which counts as cancelled.
  EXPECT_EQ(stubbed_save_answer(""), std::nullopt);
  EXPECT_EQ(stubbed_save_answer("\n"), std::nullopt);
}

TEST(SaveDialogAnswer, AChosenPathBecomesWritableUnlessItIsNotUtf8) {
  WritablePaths writable;
  // Cancelling is a success whose value is JSON null, not an error.
  EXPECT_EQ(std::get<Json>(save_dialog_answer(std::nullopt, writable)), nullptr);

  balcora::testing_support::TempFolder folder;
  const std::string chosen = (folder.path() / "caixa.csv").string();
  EXPECT_EQ(std::get<Json>(save_dialog_answer(chosen, writable)), chosen);
  EXPECT_TRUE(writable.allows(chosen));

  // The page could neither show such a path nor send it back to be written.
  const std::string not_text = (folder.path() / "caixa-").string() + '\xff' + ".csv";
  // The byte 0xff never occurs in valid UTF-8, so this path cannot be carried as JSON text.
  const auto refused = save_dialog_answer(not_text, writable);
  ASSERT_TRUE(std::holds_alternative<CommandError>(refused));
  EXPECT_EQ(std::get<CommandError>(refused).text, save_path_not_text);
  EXPECT_FALSE(writable.allows(not_text));
}

}  // namespace
