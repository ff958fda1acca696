// Fuzz target: arbitrary command names and argument objects through dispatch_command, the
// program's one handler of native commands. Nothing it is given may crash it, and what it answers
// must be something the bridge can send back.
//
// Every folder the commands use lives in a temporary folder (XDG_* set before anything reads
// them), and the credential store and the spooler are in-memory stand-ins (offline_platform.cpp).

#include "main/commands.h"
#include "platform/utf8_text.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using balcora::commands::CommandServices;
using balcora::commands::Json;

constexpr std::array<std::string_view, 9> command_names = {
    "logs_read",    "secure_get",    "secure_set",        "secure_delete",     "settings_get",
    "settings_set", "printers_list", "printer_print_raw", "updater_configured",
};
constexpr std::array<std::string_view, 5> argument_keys = {"key", "value", "name", "bytes", "jobName"};
constexpr std::array<std::string_view, 8> known_texts = {
    "printer", "Printer", "refresh_token", "device_credential", "", "Caixa", "Cozinha", "alpha",
};

const CommandServices services{"store.balcora.vendalume", true, [](balcora::log::Level, std::string_view target,
                                                                   std::string_view message) {
                                 // Read every byte, so a dangling view is caught here.
                                 volatile std::size_t sum = 0;
                                 for (const char c : target) sum = sum + static_cast<unsigned char>(c);
                                 for (const char c : message) sum = sum + static_cast<unsigned char>(c);
                               }};

// Set once by LLVMFuzzerInitialize and removed at exit: libFuzzer's entry points take no context.
fs::path temporary_root;

void remove_temporary_root() {
  std::error_code ignored;
  fs::remove_all(temporary_root, ignored);
}

void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

[[noreturn]] void fail(const char* what, std::string_view name, const Json& args) {
  std::fprintf(stderr, "dispatch_fuzz: %s: command %.*s, args %s\n", what, static_cast<int>(name.size()),
               name.data(), args.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  std::abort();
}

// Texts as the bridge delivers them: parsed from JSON, hence valid UTF-8.
std::string consume_text(FuzzedDataProvider& in, std::size_t max_length) {
  if (in.ConsumeBool()) {
    return std::string(known_texts[in.ConsumeIntegralInRange<std::size_t>(0, known_texts.size() - 1)]);
  }
  return balcora::platform::decode_utf8_lossy(in.ConsumeRandomLengthString(max_length));
}

std::string consume_name(FuzzedDataProvider& in) {
  const auto choice = in.ConsumeIntegralInRange<int>(0, 11);
  if (choice < 9) return std::string(command_names[static_cast<std::size_t>(choice)]);
  if (choice == 9) {  // a near miss: one byte changed, cut or added
    std::string name(command_names[in.ConsumeIntegralInRange<std::size_t>(0, command_names.size() - 1)]);
    const auto at = in.ConsumeIntegralInRange<std::size_t>(0, name.size() - 1);
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
      case 0: name[at] = static_cast<char>(in.ConsumeIntegral<unsigned char>()); break;
      case 1: name.resize(at); break;
      default: name.push_back(static_cast<char>(in.ConsumeIntegral<unsigned char>())); break;
    }
    return name;
  }
  return in.ConsumeRandomLengthString(24);  // any bytes: names are compared, never decoded
}

Json consume_value(FuzzedDataProvider& in, int depth) {
  switch (in.ConsumeIntegralInRange<int>(0, depth < 3 ? 10 : 7)) {
    case 0: return nullptr;
    case 1: return in.ConsumeBool();
    case 2: return in.ConsumeIntegralInRange<std::int64_t>(-2, 300);  // around the byte range
    case 3: return in.ConsumeIntegral<std::int64_t>();
    case 4: return in.ConsumeIntegral<std::uint64_t>();
    case 5: return in.ConsumeFloatingPoint<double>();
    case 6:
    case 7: return consume_text(in, 64);
    case 8: {  // mostly bytes, now and then something else
      Json array = Json::array();
      const auto size = in.ConsumeIntegralInRange<std::size_t>(0, 48);
      for (std::size_t i = 0; i < size && in.remaining_bytes() > 0; ++i) {
        array.push_back(in.ConsumeProbability<float>() < 0.9f ? Json(in.ConsumeIntegralInRange<int>(0, 255))
                                                              : consume_value(in, depth + 1));
      }
      return array;
    }
    case 9: {
      Json array = Json::array();
      const auto size = in.ConsumeIntegralInRange<std::size_t>(0, 4);
      for (std::size_t i = 0; i < size; ++i) array.push_back(consume_value(in, depth + 1));
      return array;
    }
    default: {
      Json object = Json::object();
      const auto size = in.ConsumeIntegralInRange<std::size_t>(0, 4);
      for (std::size_t i = 0; i < size; ++i) object[consume_text(in, 16)] = consume_value(in, depth + 1);
      return object;
    }
  }
}

// The arguments each command decodes, in order; each one usually well typed, so that the bodies
// run, and now and then missing or of another type, so that the decoding refuses.
enum class Kind { text, bytes, optional_text };
struct Argument {
  std::string_view key;
  Kind kind;
};
std::vector<Argument> arguments_of(std::string_view command) {
  if (command == "secure_set" || command == "settings_set") return {{"key", Kind::text}, {"value", Kind::text}};
  if (command == "secure_get" || command == "secure_delete" || command == "settings_get") return {{"key", Kind::text}};
  if (command == "printer_print_raw") {
    return {{"name", Kind::text}, {"bytes", Kind::bytes}, {"jobName", Kind::optional_text}};
  }
  return {};
}

Json consume_well_typed(FuzzedDataProvider& in, Kind kind) {
  switch (kind) {
    case Kind::text: return consume_text(in, 64);
    case Kind::optional_text: return in.ConsumeBool() ? Json(nullptr) : Json(consume_text(in, 32));
    case Kind::bytes: {
      Json array = Json::array();
      const auto size = in.ConsumeIntegralInRange<std::size_t>(0, 64);
      for (std::size_t i = 0; i < size && in.remaining_bytes() > 0; ++i) {
        array.push_back(in.ConsumeIntegral<std::uint8_t>());
      }
      return array;
    }
  }
  return nullptr;
}

Json consume_args(FuzzedDataProvider& in, std::string_view command) {
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: {  // raw JSON text, as a page could post it
      const Json parsed = Json::parse(in.ConsumeRemainingBytesAsString(), nullptr, /*allow_exceptions=*/false);
      return parsed.is_discarded() ? Json::object() : parsed;
    }
    case 1: return consume_value(in, 0);  // not always an object
    case 2: {  // any keys at all
      Json args = Json::object();
      const auto size = in.ConsumeIntegralInRange<std::size_t>(0, 6);
      for (std::size_t i = 0; i < size; ++i) {
        const std::string key = in.ConsumeBool()
                                    ? std::string(argument_keys[in.ConsumeIntegralInRange<std::size_t>(0, 4)])
                                    : consume_text(in, 12);
        args[key] = consume_value(in, 1);
      }
      return args;
    }
    default: {  // the command's own arguments
      Json args = Json::object();
      for (const Argument& argument : arguments_of(command)) {
        const auto odds = in.ConsumeIntegralInRange<int>(0, 15);
        if (odds == 0) continue;  // left out
        args[std::string(argument.key)] = odds == 1 ? consume_value(in, 1) : consume_well_typed(in, argument.kind);
      }
      if (in.ConsumeIntegralInRange<int>(0, 7) == 0) args[consume_text(in, 12)] = consume_value(in, 1);  // ignored
      return args;
    }
  }
}

bool is_command_name(std::string_view name) {
  for (const auto command : command_names) {
    if (name == command) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // tmpfs when there is one: settings_set flushes every write to disk.
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "balcora-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  temporary_root = pattern;
  std::atexit(remove_temporary_root);
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "HOME"}) {
    const fs::path folder = temporary_root / variable;
    fs::create_directories(folder);
    setenv(variable, folder.c_str(), 1);
  }
  // A log folder with something to read: a current file, a rotated part with bytes that are not
  // UTF-8, and a set-aside file that is never shown.
  const fs::path logs = temporary_root / "XDG_DATA_HOME" / services.identifier / "logs";
  fs::create_directories(logs);
  write_file(logs / "vendalume.log", "[2026-03-09][07:05:31][INFO][vendalume_desktop] Balcora 0.2.1 started\n");
  write_file(logs / "vendalume_2026-03-09_07-05-31.log", "\xA7 cut \xC3\n\xFF partial");
  write_file(logs / "vendalume_2026-03-09_07-05-31.log.bak", "set aside\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string name = consume_name(in);
  const Json args = consume_args(in, name);

  const auto answer = balcora::commands::dispatch_command(services, name, args);
  if (answer.has_value() != is_command_name(name)) fail("handled a name it should not, or missed one", name, args);
  if (!answer) return 0;

  if (const auto* value = std::get_if<0>(&*answer)) {
    (void)value->dump();  // as the bridge sends it: throws (and so fails the run) on text that is not UTF-8
    if (name == "settings_set") {
      // What was stored reads back unchanged.
      const Json key_only = {{"key", args.at("key")}};
      const auto read = balcora::commands::dispatch_command(services, "settings_get", key_only);
      if (!read || read->index() != 0 || std::get<0>(*read) != args.at("value")) {
        fail("setting did not read back", name, args);
      }
    }
    if (name == "updater_configured" && *value != Json(services.updater_configured)) {
      fail("updater_configured changed its answer", name, args);
    }
  } else if (std::get<1>(*answer).text.empty()) {
    fail("empty error text", name, args);
  }
  return 0;
}
