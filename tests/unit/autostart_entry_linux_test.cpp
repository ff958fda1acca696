// The autostart entry's text: the executable's path quoted so that a desktop reads back
// exactly that path, whatever characters it holds.

#include "framework/plugins/autostart_entry.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>

namespace {

using namespace balcora::framework::plugins;

// How a desktop reads the Exec key back: the key file's string escapes, then the field codes
// ("%%" is a literal "%"), then the shell-like quoting into arguments.
std::vector<std::string> read_back_exec(const std::string& entry_text) {
  // The smart pointer frees the key file on the early returns as well as at the end.
  std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), g_key_file_free);
  GError* error = nullptr;
  if (!g_key_file_load_from_data(file.get(), entry_text.c_str(), entry_text.size(), G_KEY_FILE_NONE, &error)) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return {};
  }
  // This undoes the key file's escapes: \\" in the entry becomes \" here, and the shell parsing
  // below turns that into a plain quote.
  char* exec = g_key_file_get_string(file.get(), "Desktop Entry", "Exec", nullptr);
  // A missing key becomes empty text, which g_shell_parse_argv reports as an error, so it cannot
  // pass as an empty path.
  std::string expanded = std::regex_replace(exec ? exec : "", std::regex("%%"), "%");
  g_free(exec);
  int argc = 0;
  char** argv = nullptr;
  if (!g_shell_parse_argv(expanded.c_str(), &argc, &argv, &error)) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return {};
  }
  // The strings are copied before g_strfreev releases the originals.
  std::vector<std::string> arguments(argv, argv + argc);
  g_strfreev(argv);
  return arguments;
}

TEST(AutostartEntry, QuotesThePathSoItReadsBackUnchanged) {
  struct Case {
    const char* path;
    const char* exec_line;
  };
  // Two layers of escaping add up. In a\b the quoting doubles the backslash to two, then the key
  // file's escaping doubles those to four. A quote, dollar or backtick gets one backslash from the
  // quoting, which becomes two. A percent sign is just doubled.
  const Case cases[] = {
      {"/usr/bin/vendalume-desktop", R"(Exec="/usr/bin/vendalume-desktop")"},
      {"/home/ana/Meus Programas/vendalume", R"(Exec="/home/ana/Meus Programas/vendalume")"},
      {"/opt/100%/vendalume", R"(Exec="/opt/100%%/vendalume")"},
      {"/opt/%f %u/vendalume", R"(Exec="/opt/%%f %%u/vendalume")"},
      {R"(/opt/"loja"/vendalume)", R"(Exec="/opt/\\"loja\\"/vendalume")"},
      {R"(/opt/a\b/vendalume)", R"(Exec="/opt/a\\\\b/vendalume")"},
      {"/opt/$HOME/`id`/vendalume", R"(Exec="/opt/\\$HOME/\\`id\\`/vendalume")"},
      {"/opt/l\xC3\xA1/vendalume", "Exec=\"/opt/l\xC3\xA1/vendalume\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto text = autostart_entry_text("Balcora", c.path);
    // The added line end proves that nothing, such as an argument, follows the closing quote.
    EXPECT_NE(text.find(std::string(c.exec_line) + "\n"), std::string::npos) << text;
    // One element is expected, so a path split at its space would fail here.
    EXPECT_EQ(read_back_exec(text), std::vector<std::string>{c.path});
  }
}

TEST(AutostartEntry, IsAnApplicationEntryWithoutArgumentsOrTerminal) {
  EXPECT_EQ(autostart_entry_text("Balcora", "/usr/bin/vendalume-desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Balcora\n"
            "Exec=\"/usr/bin/vendalume-desktop\"\n"
            "Terminal=false\n");
  EXPECT_EQ(autostart_entry_path("/home/ana/.config", "Balcora"), "/home/ana/.config/autostart/Balcora.desktop");
  // A slash in the name would point into another folder, so A/B becomes A_B.
  EXPECT_EQ(autostart_entry_path("/c", "A/B"), "/c/autostart/A_B.desktop");
}

}  // namespace
