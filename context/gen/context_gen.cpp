// Generates the application configuration as C++ constant data from context/app.json.
//
//   balcora_context_gen --config app.json --pubkey minisign.pub
//                       --endpoint URL (--with-updater | --without-updater) --out FILE.cpp
//
// The updater's public key is the minisign public-key file, carried as base64 of its whole text;
// the release build passes its own key file, development builds a key pair made in the build tree.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string config;
  std::string pubkey;
  std::string endpoint;
  std::string out;
  bool with_updater = true;
};

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "balcora_context_gen: " << message << '\n';
  std::exit(1);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string base64(const std::string& bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// A C++ string literal for arbitrary bytes: octal escapes keep it unambiguous and compact enough.
std::string literal(const std::string& bytes) {
  std::ostringstream out;
  out << '"';
  for (const unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out << c;
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out << buf;
    }
  }
  out << '"';
  return out.str();
}

std::string sv(const std::string& text) { return "std::string_view{" + literal(text) + ", " + std::to_string(text.size()) + "}"; }

Options parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) fail("missing value for " + arg);
      return argv[++i];
    };
    if (arg == "--config") o.config = value();
    else if (arg == "--pubkey") o.pubkey = value();
    else if (arg == "--endpoint") o.endpoint = value();
    else if (arg == "--out") o.out = value();
    else if (arg == "--with-updater") o.with_updater = true;
    else if (arg == "--without-updater") o.with_updater = false;
    else fail("unknown argument " + arg);
  }
  if (o.config.empty() || o.out.empty()) fail("--config and --out are required");
  return o;
}

nlohmann::json plugins_of(const nlohmann::json& config, const Options& o) {
  nlohmann::json plugins = config.value("plugins", nlohmann::json::object());
  if (!o.with_updater) {
    plugins.erase("updater");
    return plugins;
  }
  if (!plugins.contains("updater")) fail("the configuration has no updater entry");
  if (o.endpoint.rfind("https://", 0) != 0 || o.endpoint.size() < 12 ||
      o.endpoint.compare(o.endpoint.size() - 12, 12, "/latest.json") != 0) {
    fail("the update endpoint must be an https URL ending in /latest.json: " + o.endpoint);
  }
  if (o.pubkey.empty()) fail("--pubkey is required with the updater");
  auto& updater = plugins["updater"];
  updater["endpoints"] = nlohmann::json::array({o.endpoint});
  updater["pubkey"] = base64(read_file(o.pubkey));
  return plugins;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse_options(argc, argv);
  nlohmann::json config;
  try {
    config = nlohmann::json::parse(read_file(o.config));
  } catch (const std::exception& e) {
    fail(o.config + ": " + e.what());
  }

  const auto plugins = plugins_of(config, o);
  std::string icon;
  if (config["bundle"].contains("windowIcon")) {
    // Paths in the configuration are relative to its own folder.
    const auto slash = o.config.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : o.config.substr(0, slash);
    icon = read_file(folder + "/" + config["bundle"]["windowIcon"].get<std::string>());
  }

  std::ostringstream out;
  out << "// Generated by balcora_context_gen from context/app.json. Do not edit.\n"
      << "#include \"framework/app_config.h\"\n\n"
      << "namespace balcora::config {\nnamespace {\n";
  out << "constexpr WindowConfig windows[] = {\n";
  for (const auto& w : config.at("windows")) {
    out << "  {" << sv(w.at("label")) << ", " << sv(w.at("url")) << ", " << sv(w.at("title")) << ", "
        << w.at("width").get<int>() << ", " << w.at("height").get<int>() << ", " << w.at("minWidth").get<int>() << ", "
        << w.at("minHeight").get<int>() << ", " << (w.value("center", false) ? "true" : "false") << "},\n";
  }
  out << "};\n";
  out << "const unsigned char window_icon[] = " << (icon.empty() ? std::string("\"\"") : literal(icon)) << ";\n";
  out << "}  // namespace\n\n";
  const auto& pkg = config.at("package");
  out << "const AppConfigData app_config_data = {\n"
      << "  " << sv(config.at("productName")) << ",\n"
      << "  " << sv(config.at("version")) << ",\n"
      << "  " << sv(config.at("identifier")) << ",\n"
      << "  " << sv(config.at("build").at("devUrl")) << ",\n"
      << "  windows, " << config.at("windows").size() << ",\n"
      << "  " << sv(plugins.dump()) << ",\n"
      << "  {" << sv(pkg.at("name")) << ", " << sv(pkg.at("version")) << ", " << sv(pkg.at("description")) << ", "
      << sv(pkg.at("packageName")) << "},\n"
      << "  window_icon, " << icon.size() << ",\n"
      << "};\n\n}  // namespace balcora::config\n";

  const std::string tmp = o.out + ".tmp";
  {
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.flush()) fail("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), o.out.c_str()) != 0) fail("cannot rename " + tmp);
  return 0;
}
