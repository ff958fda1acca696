// Every native command, with good and with bad arguments, through the command table against the
// Windows services (a fresh prefix; one CUPS queue through Wine's spooler). The answers are the
// ones the Linux build gives: the refusals word for word, the answers of the services in the
// same shape.

#include "support/command_results.h"
#include "framework/app_config.h"
#include "main/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using balcora::commands::dispatch_command;
using balcora::testing_support::RecordedLog;
using Json = balcora::framework::Json;

// Each table row goes through dispatch_command as a command name and JSON text, and the result is
// flattened to one string that the row's predicate judges. Rows run in order against the same
// stored state, so later ones build on earlier ones: the second good secure_get reads what
// secure_set stored, and the settings rows do the same with printer. After the loop, one real job
// goes to the queue named by the environment.
const std::string identifier(balcora::config::app_config_data.identifier);

// The answer as the bridge sends it: the JSON value, or "error: " and the text.
std::string answer(const std::string& command, const std::string& args) {
  // Log and services are built anew for each call, so a value that a later row reads back was not
  // kept in this object.
  RecordedLog log;
  // Rows with bad arguments have wrong keys, types or ranges, but their text must still be
  // well-formed JSON, since parse throws on anything else.
  const auto result = dispatch_command(log.services(identifier), command, Json::parse(args));
  // An empty result means the name is not in the table, which is different from a command that
  // failed. The marker is not valid JSON, so no real answer can equal it.
  if (!result) return "<not a native command>";
  if (const auto* error = std::get_if<balcora::framework::CommandError>(&*result)) return "error: " + error->text;
  // dump() keeps the JSON quotes: a stored r-1 comes back as "r-1" with its quotes, while a JSON
  // null is the bare word null.
  return std::get<Json>(*result).dump();
}

std::string queue() {
  // The whole value is taken as one printer name, so it must hold a single queue. When it is unset
  // the name is empty, because a std::string must not be built from a null pointer.
  const char* queues = std::getenv("BALCORA_CUPS_QUEUES");
  return queues ? queues : "";
}

struct TableCase {
  const char* command;
  std::string args;
  std::function<bool(const std::string&)> expected;
  const char* what;
};

// The text is captured by value, so the predicate stays valid after the argument is gone.
std::function<bool(const std::string&)> is(std::string text) {
  return [text](const std::string& got) { return got == text; };
}
// For answers whose end is left open, such as the isDefault flag after a printer's name.
std::function<bool(const std::string&)> starts(std::string text) {
  return [text](const std::string& got) { return got.starts_with(text); };
}

// In table order: each command's good call, then its bad ones.
TEST(CommandTable, EveryCommandAnswersAsOnLinux) {
  const std::string printer = queue();
  const TableCase cases[] = {
      {"logs_read", "{}", starts("error: pasta de logs "), "no log folder yet"},
      {"logs_read", R"({"unused":1})", starts("error: pasta de logs "), "keys it does not take are ignored"},
      {"secure_get", R"({"key":"refresh_token"})", is("null"), "nothing stored"},
      {"secure_get", R"({"key":"Refresh_token"})", is("error: Chave não permitida no cofre: Refresh_token"), ""},
      {"secure_get", R"({"key":null})",
       is("error: invalid args `key` for command `secure_get`: command secure_get missing required key key"), ""},
      {"secure_set", R"({"key":"refresh_token","value":"r-1"})", is("null"), "stored"},
      {"secure_set", R"({"key":"NOT-A-KEY"})",
       is("error: invalid args `value` for command `secure_set`: command secure_set missing required key value"),
       "value checked before the key"},
      {"secure_get", R"({"key":"refresh_token","extra":true})", is("\"r-1\""), "read back"},
      {"secure_delete", R"({"key":"refresh_token"})", is("null"), "removed"},
      {"secure_delete", R"({})",
       is("error: invalid args `key` for command `secure_delete`: command secure_delete missing required key key"),
       ""},
      {"settings_get", R"({"key":"printer"})", is("null"), "no file yet"},
      {"settings_get", R"({"key":5})",
       is("error: invalid args `key` for command `settings_get`: invalid type: integer `5`, expected a string"), ""},
      {"settings_set", R"({"key":"printer","value":"{\"printerName\":\"P\"}"})", is("null"), "written"},
      {"settings_set", R"({"key":"printer","value":true})",
       is("error: invalid args `value` for command `settings_set`: invalid type: boolean `true`, expected a string"),
       ""},
      {"settings_get", R"({"key":"Printer"})", is("error: Configuração não permitida: Printer"), ""},
      {"settings_get", R"({"key":"printer"})", is(R"("{\"printerName\":\"P\"}")"), "read back"},
      {"printers_list", "{}", starts(R"([{"name":")" + printer + R"(","isDefault":)"), "the one queue"},
      {"printers_list", R"({"name":7})", starts(R"([{"name":")" + printer + R"(",)"), "keys it does not take are ignored"},
      {"printer_print_raw", R"({"name":")" + printer + R"(","bytes":[]})", is("error: Nada para imprimir"), ""},
      {"printer_print_raw", R"({"name":"P","bytes":[27,64,256]})",
       is("error: invalid args `bytes` for command `printer_print_raw`: invalid value: integer `256`, expected u8"),
       ""},
      {"printer_print_raw", R"({"name":"P","bytes":[1],"jobName":7})",
       is("error: invalid args `jobName` for command `printer_print_raw`: invalid type: integer `7`, expected a "
          "string"),
       ""},
      {"printer_print_raw", R"({"name":"P\u0000Q","bytes":[1]})",
       is("error: Impressora \"P\\0Q\" não encontrada: o nome contém um caractere nulo"), "a NUL in the name"},
      {"updater_configured", "{}", is("true"), "this build has the updater entry"},
      {"updater_configured", R"({"x":1})", is("true"), ""},
      {"Updater_configured", "{}", is("<not a native command>"), "names are exact"},
  };
  for (const auto& c : cases) {
    const std::string got = answer(c.command, c.args);
    EXPECT_TRUE(c.expected(got)) << c.command << " " << c.args << " (" << c.what << "): " << got;
  }
  // A job sent: its id is a number above 0.
  const std::string job = answer("printer_print_raw", R"({"name":")" + printer + R"(","bytes":[27,64]})");
  // A numeric answer dumps as bare digits, which stoull can read.
  EXPECT_GT(std::stoull(job), 0u) << job;
}

}  // namespace
