/*
 * Maps a native command's name to a wrapper that decodes the arguments and calls the command's
 * body. dispatch_command searches the table, passes the services and a JSON object to the wrapper
 * and returns its answer. A wrapper stops at the first argument it cannot decode, so a body runs
 * only with complete, typed arguments.
 */
#include "main/commands.h"

#include "main/command_args.h"
#include "main/native_commands.h"

namespace balcora::commands {
namespace {

using framework::fail;

// Each entry decodes its arguments in the order of the command's signature, then runs it.
CommandResult run_logs_read(const CommandServices& s, const Json&) { return logs_read(s); }

// `*key.value` is valid only after the ok() test, because a refused Decoded holds an empty
// optional. The other wrappers keep the same order.
CommandResult run_secure_get(const CommandServices& s, const Json& args) {
  auto key = text_arg(args, "secure_get", "key");
  if (!key.ok()) return fail(key.error);
  return secure_get(s, *key.value);
}

CommandResult run_secure_set(const CommandServices& s, const Json& args) {
  auto key = text_arg(args, "secure_set", "key");
  if (!key.ok()) return fail(key.error);
  // Decoded only once the key has passed, so a call that lacks both arguments is refused for `key`
  // alone. An empty string is accepted, null is not.
  auto value = text_arg(args, "secure_set", "value");
  if (!value.ok()) return fail(value.error);
  return secure_set(s, *key.value, *value.value);
}

CommandResult run_secure_delete(const CommandServices& s, const Json& args) {
  auto key = text_arg(args, "secure_delete", "key");
  if (!key.ok()) return fail(key.error);
  return secure_delete(s, *key.value);
}

CommandResult run_settings_get(const CommandServices& s, const Json& args) {
  auto key = text_arg(args, "settings_get", "key");
  if (!key.ok()) return fail(key.error);
  return settings_get(s, *key.value);
}

CommandResult run_settings_set(const CommandServices& s, const Json& args) {
  auto key = text_arg(args, "settings_set", "key");
  if (!key.ok()) return fail(key.error);
  // The value must be a JSON string; a number or an object is refused, not converted.
  auto value = text_arg(args, "settings_set", "value");
  if (!value.ok()) return fail(value.error);
  return settings_set(s, *key.value, *value.value);
}

CommandResult run_printers_list(const CommandServices& s, const Json&) { return printers_list(s); }

CommandResult run_printer_print_raw(const CommandServices& s, const Json& args) {
  auto name = text_arg(args, "printer_print_raw", "name");
  if (!name.ok()) return fail(name.error);
  auto bytes = bytes_arg(args, "printer_print_raw", "bytes");
  if (!bytes.ok()) return fail(bytes.error);
  // The JSON key is `jobName`, unlike the C++ name. When it is left out or null, decoding still
  // succeeds and the body receives an empty optional.
  auto job_name = optional_text_arg(args, "printer_print_raw", "jobName");
  if (!job_name.ok()) return fail(job_name.error);
  return printer_print_raw(s, *name.value, *bytes.value, *job_name.value);
}

CommandResult run_updater_configured(const CommandServices& s, const Json&) { return updater_configured(s); }

// Wrappers that ignore their arguments still take them, so one plain function pointer type fits
// every row and the table can be constexpr.
struct NativeCommand {
  std::string_view name;
  CommandResult (*run)(const CommandServices&, const Json&);
};

// A command that pages are to call also has a row in the grants of capability.cpp, under the same
// name. The three secure_ names are repeated in is_secure_command, which routes them to the
// worker.
constexpr NativeCommand native_commands[] = {
    {"logs_read", run_logs_read},
    {"secure_get", run_secure_get},
    {"secure_set", run_secure_set},
    {"secure_delete", run_secure_delete},
    {"settings_get", run_settings_get},
    {"settings_set", run_settings_set},
    {"printers_list", run_printers_list},
    {"printer_print_raw", run_printer_print_raw},
    {"updater_configured", run_updater_configured},
};

}  // namespace

std::optional<CommandResult> dispatch_command(const CommandServices& services, std::string_view name,
                                              const Json& args) {
  for (const auto& command : native_commands) {
    // Exact, case-sensitive names; the length check first keeps the comparison cheap.
    if (command.name.size() == name.size() && command.name == name) {
      // Arguments that are not an object, such as null, count as an empty one: logs_read still
      // runs, and secure_get refuses the missing key. Both branches are const lvalues of the same
      // type, so a long byte array is not copied.
      static const Json no_args = Json::object();
      return command.run(services, args.is_object() ? args : no_args);
    }
  }
  // No value means an unknown name; a known command that fails returns a CommandResult holding its
  // error.
  return std::nullopt;
}

}  // namespace balcora::commands
