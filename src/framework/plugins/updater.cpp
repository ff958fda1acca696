/*
 * Answers the page's commands to look for an update, download it and install it. Arguments,
 * settings and resource ids are checked on the main thread, and the slow work then runs on a
 * worker. Progress and answers return through the main loop queue. The commands are linked by
 * resource ids: a check yields an update id, a download takes it and yields a package id, and an
 * install needs both. Workers use the application by reference, so they are stopped at exit.
 */
#include "framework/plugins/updater.h"

#include "framework/plugins/updater_https.h"
#include "framework/plugins/updater_install.h"
#include "framework/plugins/updater_main_loop.h"
#include "framework/plugins/updater_manifest.h"
#include "framework/plugins/updater_minisign.h"
#include "framework/plugins/updater_package.h"
#include "framework/plugins/updater_settings.h"
#include "framework/plugins/updater_workers.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace balcora::framework::plugins {
namespace {

using namespace updater;

// Only the window `main` passes the capability check, so progress goes to its pages.
constexpr std::string_view event_window = "main";
constexpr std::string_view updater_log_target = "updater";
// 1,048,576 bytes, the bound handed to the transfer of the manifest.
constexpr std::size_t max_manifest_bytes = std::size_t{1} << 20;
// 536,870,912 bytes. The package is held in memory as a whole, so this also limits what a download
// may take up there.
constexpr std::size_t max_package_bytes = std::size_t{512} << 20;

// The update that `check` offered; `download` and `install` refer to it by its handle.
struct UpdateResource final : Resource {
  explicit UpdateResource(UpdateManifest m) : manifest(std::move(m)) {}
  // Const because workers and the main thread share the resource through pointers and read it
  // without a lock.
  const UpdateManifest manifest;
};

// A package whose signature was verified; only such bytes are ever installed.
struct VerifiedPackage final : Resource {
  VerifiedPackage(std::shared_ptr<const UpdateResource> u, std::string b) : update(std::move(u)), bytes(std::move(b)) {}
  // Keeps the update alive as long as its package, and lets install compare by pointer which
  // update the bytes came from.
  const std::shared_ptr<const UpdateResource> update;
  const std::string bytes;
};

// Everything a command needs, read on the main thread before its worker starts.
struct CallSetup {
  UpdaterSettings settings;
  TestOverrides overrides;
  std::string current_version;
  InstallTarget install;

  HttpsOptions https(std::size_t max_bytes, long timeout_ms, const std::atomic<bool>& stopping) const {
    HttpsOptions options;
    options.user_agent = "Balcora/" + current_version + " (updater)";
    options.ca_bundle = overrides.ca_bundle;
    options.timeout_ms = timeout_ms;
    options.max_bytes = max_bytes;
    // Only the address is kept, so the flag must outlive the transfer that uses these options.
    options.cancelled = &stopping;
    return options;
  }
};

std::string invalid_args(std::string_view key, std::string_view command, std::string_view problem) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(problem);
}

// An integer argument; `required` false lets it be absent or null.
struct IntegerArg {
  std::optional<long long> value;
  std::string error;
};
// Callers test the error first. An empty error with no value means an optional argument was left
// out; for a required one, an empty error guarantees a value, so it can be dereferenced.
IntegerArg integer_arg(const Json& args, std::string_view command, std::string_view key, bool required) {
  const auto it = args.find(std::string(key));
  if (it == args.end() || it->is_null()) {
    if (!required) return {};
    return {std::nullopt, invalid_args(key, command, "missing required key")};
  }
  // A number written with a fraction, such as 3.0, is refused too, because JSON parsing stores it
  // as floating point.
  if (!it->is_number_integer()) {
    return {std::nullopt, invalid_args(key, command, "expected an integer")};
  }
  return {it->get<long long>(), {}};
}

// Gives either the whole setup or the text of the error. The strings are copied out of the
// context, so the worker that receives the setup does not read the context itself.
std::variant<CallSetup, std::string> call_setup(AppHandle& app) {
  const auto& context = app.context();
  if (!context.has_plugin_config("updater")) return std::string("the updater is not configured in this build");
  auto settings = parse_updater_settings(context.plugins["updater"]);
  if (!settings.ok()) return settings.error;
  auto overrides = read_test_overrides([](const char* name) { return std::getenv(name); });
  InstallTarget install{std::string(context.config->package.package_name), std::string(context.config->identifier),
                        overrides.install_path};
  return CallSetup{std::move(*settings.value), std::move(overrides), std::string(context.config->version),
                   std::move(install)};
}

// Answers from a worker: the answer goes through the main loop, after the progress messages
// posted before it, and the responder is let go there too.
void answer_later(const MainLoopQueue& main_loop, AppHandle& app, ResponderPtr responder, CommandResult result,
                  std::string log_line = {}) {
  main_loop.post([&app, responder = std::move(responder), result = std::move(result), log_line = std::move(log_line)] {
    // The result picks the level: info for success, warn for a failure. An empty line logs
    // nothing, as when a check finds no newer version.
    if (!log_line.empty()) app.log(is_ok(result) ? log::Level::info : log::Level::warn, updater_log_target, log_line);
    responder->respond(result);
  });
}

// Date and notes are optional in the manifest. Their keys are still present in the answer, as
// null, so the page can read them without testing for them.
Json answer_for(ResourceTable::Id rid, const std::string& current_version, const UpdateManifest& manifest) {
  Json answer = Json::object();
  answer["rid"] = rid;
  answer["currentVersion"] = current_version;
  answer["version"] = to_string(manifest.version);
  answer["date"] = manifest.pub_date ? Json(*manifest.pub_date) : Json(nullptr);
  answer["body"] = manifest.notes ? Json(*manifest.notes) : Json(nullptr);
  answer["rawJson"] = manifest.raw;
  return answer;
}

Result<UpdateManifest> fetch_offer(const CallSetup& setup, long timeout_ms, const std::atomic<bool>& stopping) {
  // Only the first endpoint is asked; later ones are not tried when it fails. value_or evaluates
  // its argument even when an override is set, so the endpoint list must not be empty in either
  // case.
  const std::string url = setup.overrides.endpoint.value_or(setup.settings.endpoints.front());
  const auto body = https_get(url, setup.https(max_manifest_bytes, timeout_ms, stopping));
  if (!body.ok()) return Result<UpdateManifest>::failure(body.error);
  return parse_manifest(*body.value, package_platform());
}

// Streams the package with its progress messages, then verifies it. The bytes stay in memory
// until they passed: nothing unverified is ever written to disk.
Result<std::string> download_verified(const MainLoopQueue& main_loop, AppHandle& app, const CallSetup& setup,
                                      const UpdateManifest& manifest, long long channel,
                                      const std::atomic<bool>& stopping) {
  // Runs on the worker and only posts. The message is moved into the posted function because the
  // worker goes on before the main loop gets to it.
  const auto send = [&main_loop, &app, channel](Json message) {
    main_loop.post(
        [&app, channel, message = std::move(message)] { app.emit_to_channel(event_window, channel, message); });
  };
  std::string bytes;
  StreamEvents events;
  events.started = [&](std::optional<std::uint64_t> length) {
    // The announced length is only a hint from the server. A claim of 2 GiB is above the bound and
    // reserves nothing; the bytes that really arrive are bounded by the limit passed to the
    // transfer.
    if (length && *length <= max_package_bytes) bytes.reserve(static_cast<std::size_t>(*length));
    send({{"event", "Started"}, {"data", {{"contentLength", length ? Json(*length) : Json(nullptr)}}}});
  };
  events.chunk = [&](std::string_view chunk) {
    bytes.append(chunk);
    // The length of this chunk, not a running total: chunks of 1000 and 500 bytes are reported as
    // 1000 and 500, and the page adds them up.
    send({{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
  };
  if (auto error = https_stream(manifest.url, setup.https(max_package_bytes, 0, stopping), events)) {
    return Result<std::string>::failure(std::move(*error));
  }
  // Sent before the signature is checked, so it tells the page that the transfer ended, not that
  // the package was accepted. That comes with the command's answer.
  send({{"event", "Finished"}});

  PackageCheck check{setup.settings.pubkey, manifest.signature, std::nullopt};
  // With the setting on, the check is also given the version the manifest promised; otherwise the
  // field stays empty.
  if (setup.settings.require_signed_version) check.required_version = manifest.version;
  const auto verified = verify_package(check, bytes);
  // The downloaded bytes are dropped with this return, so a refused package never gets a resource
  // id.
  if (!verified.ok()) return Result<std::string>::failure("the update was refused: " + verified.error);
  return Result<std::string>::success(std::move(bytes));
}

class UpdaterCommands {
 public:
  // On the main thread, as every command is.
  bool invoke(AppHandle& app, const CommandCall& call, ResponderPtr responder) {
    // Install is left out because it fetches nothing: its bytes are already in memory.
    if (call.name == "check" || call.name == "download" || call.name == "download_and_install") prepare_https();
    if (call.name == "check") {
      check(app, call.args, std::move(responder));
    } else if (call.name == "download") {
      download(app, call.args, std::move(responder), false);
    } else if (call.name == "download_and_install") {
      download(app, call.args, std::move(responder), true);
    } else if (call.name == "install") {
      install(app, call.args, std::move(responder));
    } else {
      // The responder has not been used here, so an unknown command gets no answer from this
      // class. True means the command was taken on, even if it was answered with a failure.
      return false;
    }
    return true;
  }

  void stop() { workers_.stop(); }

 private:
  // The transfer library is prepared before the first worker fetches, not at start-up: preparing
  // it sets up TLS, a few MiB of memory that the sign-in page, before any update is looked for,
  // does not need.
  void prepare_https() {
    // A plain flag is enough, since it is read and written only on the main thread.
    if (https_ready_) return;
    https_global_init();
    https_ready_ = true;
  }

  void check(AppHandle& app, const Json& args, ResponderPtr responder) {
    const auto timeout = integer_arg(args, "check", "timeout", false);
    if (!timeout.error.empty()) return responder->respond(fail(timeout.error));
    auto setup = call_setup(app);
    if (auto* error = std::get_if<std::string>(&setup)) return responder->respond(fail(*error));
    // Parsed before the worker starts, so a build whose own version is malformed fails at once,
    // without a request.
    const auto current = parse_semver(std::get<CallSetup>(setup).current_version);
    if (!current.ok()) return responder->respond(fail("this build's version " + current.error));

    workers_.start([this, &app, responder, setup = std::get<CallSetup>(std::move(setup)), current = *current.value,
                    timeout_ms = static_cast<long>(timeout.value.value_or(0))](const std::atomic<bool>& stopping) {
      auto offer = fetch_offer(setup, timeout_ms, stopping);
      if (!offer.ok()) {
        return answer_later(main_loop_, app, responder, fail(offer.error), "update check failed: " + offer.error);
      }
      // An equal or older version is no update: at 1.4.0, offers of 1.4.0 and 1.3.9 both answer
      // null as a success, and 1.5.0 goes on to be offered.
      if (compare(offer.value->version, current) <= 0) return answer_later(main_loop_, app, responder, ok(nullptr));
      const auto update = std::make_shared<UpdateResource>(std::move(*offer.value));
      // Added before the answer is posted, so the id is already valid when the page receives it.
      const auto rid = app.resources().add(update);
      answer_later(main_loop_, app, responder, ok(answer_for(rid, setup.current_version, update->manifest)),
                   "update " + to_string(update->manifest.version) + " offered");
    });
  }

  void download(AppHandle& app, const Json& args, ResponderPtr responder, bool then_install) {
    const std::string_view command = then_install ? "download_and_install" : "download";
    const auto rid = integer_arg(args, command, "rid", true);
    if (!rid.error.empty()) return responder->respond(fail(rid.error));
    const auto channel = integer_arg(args, command, "onEvent", true);
    if (!channel.error.empty()) return responder->respond(fail(channel.error));
    // The id comes from the page, so it may match no update; the null result is answered as a
    // failure below.
    auto update = app.resources().get_as<UpdateResource>(*rid.value);
    if (!update) return responder->respond(fail("no update has the resource id " + std::to_string(*rid.value)));
    auto setup = call_setup(app);
    if (auto* error = std::get_if<std::string>(&setup)) return responder->respond(fail(*error));

    // The worker owns a share of the update, so the manifest stays valid for the whole download
    // whatever happens to its table entry.
    workers_.start([this, &app, responder, update = std::move(update), setup = std::get<CallSetup>(std::move(setup)),
                    channel = *channel.value, then_install](const std::atomic<bool>& stopping) {
      const auto version = to_string(update->manifest.version);
      auto bytes = download_verified(main_loop_, app, setup, update->manifest, channel, stopping);
      if (!bytes.ok()) {
        return answer_later(main_loop_, app, responder, fail(bytes.error), "update " + version + ": " + bytes.error);
      }
      // The bytes go straight from verification to installation. No package resource is made, and
      // the page gets null instead of an id.
      if (then_install) {
        if (auto error = install_package(setup.install, *bytes.value, stopping)) {
          return answer_later(main_loop_, app, responder, fail(*error), "update " + version + ": " + *error);
        }
        return answer_later(main_loop_, app, responder, ok(nullptr), "update " + version + " installed");
      }
      // The one place where a verified package is made, reached only after the signature check
      // passed. The bytes are moved, not copied, since they can be hundreds of MiB. The page
      // passes the id answered here to install as bytesRid.
      const auto bytes_rid = app.resources().add(std::make_shared<VerifiedPackage>(update, std::move(*bytes.value)));
      answer_later(main_loop_, app, responder, ok(bytes_rid), "update " + version + " downloaded and verified");
    });
  }

  void install(AppHandle& app, const Json& args, ResponderPtr responder) {
    const auto update_rid = integer_arg(args, "install", "updateRid", true);
    if (!update_rid.error.empty()) return responder->respond(fail(update_rid.error));
    const auto bytes_rid = integer_arg(args, "install", "bytesRid", true);
    if (!bytes_rid.error.empty()) return responder->respond(fail(bytes_rid.error));
    const auto update = app.resources().get_as<UpdateResource>(*update_rid.value);
    if (!update) return responder->respond(fail("no update has the resource id " + std::to_string(*update_rid.value)));
    auto package = app.resources().get_as<VerifiedPackage>(*bytes_rid.value);
    if (!package) {
      return responder->respond(fail("no downloaded update has the resource id " + std::to_string(*bytes_rid.value)));
    }
    // Compares the objects, not the versions. Two checks that offer the same version make two
    // updates, and a package downloaded for the first is refused with the id of the second.
    if (package->update != update) return responder->respond(fail("the downloaded bytes belong to another update"));
    auto setup = call_setup(app);
    if (auto* error = std::get_if<std::string>(&setup)) return responder->respond(fail(*error));

    // The share in the package keeps its bytes and its update alive until the installation ends.
    workers_.start([this, &app, responder, package = std::move(package),
                    setup = std::get<CallSetup>(std::move(setup))](const std::atomic<bool>& stopping) {
      const auto version = to_string(package->update->manifest.version);
      if (auto error = install_package(setup.install, package->bytes, stopping)) {
        return answer_later(main_loop_, app, responder, fail(*error), "update " + version + ": " + *error);
      }
      answer_later(main_loop_, app, responder, ok(nullptr), "update " + version + " installed");
    });
  }

  bool https_ready_ = false;
  // Declared before the workers: they are stopped, and post nothing more, before it goes.
  MainLoopQueue main_loop_;
  Workers workers_;
};

}  // namespace

// Both functions share one set of commands, which lives as long as either of them does.
Plugin updater_plugin() {
  auto commands = std::make_shared<UpdaterCommands>();
  Plugin plugin;
  plugin.name = "updater";
  plugin.invoke = [commands](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    return commands->invoke(app, call, std::move(responder));
  };
  // Running workers hold a bare pointer to the commands and a reference to the application, so
  // they have to be stopped while both still exist.
  plugin.on_exit = [commands](AppHandle&) { commands->stop(); };
  return plugin;
}

}  // namespace balcora::framework::plugins
