#include "framework/plugins/fs.h"

#include "framework/bridge_protocol.h"
#include "framework/plugins/atomic_file.h"
#include "framework/serial_worker.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <type_traits>

namespace balcora::framework::plugins {
namespace {

struct State {
  std::shared_ptr<WritablePaths> writable;
  std::shared_ptr<SerialWorker> worker = std::make_shared<SerialWorker>();
};

std::string refusal(std::string_view command, std::string_view key, std::string_view problem) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(problem);
}

// The page's paths are UTF-8 text. Windows keeps paths as UTF-16, and a narrow text would be read
// in the ANSI code page there; elsewhere the path is the text's bytes as they are. A text that is
// not UTF-8 gives the empty path, which names no chosen file.
std::filesystem::path path_of(const std::string& text) {
  if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
    try {
      return std::filesystem::path(std::u8string(text.begin(), text.end()));
    } catch (const std::exception&) {
      return {};
    }
  } else {
    return std::filesystem::path(text);
  }
}

std::string not_chosen_text(const std::string& path) {
  return "forbidden path: " + path + " (only a file chosen in the save dialog may be written)";
}

// A file opened for writing: its parts go to the temporary file; closing puts it in place.
class OpenFile final : public Resource, public std::enable_shared_from_this<OpenFile> {
 public:
  OpenFile(AtomicFile file, std::shared_ptr<SerialWorker> worker)
      : file_(std::move(file)), worker_(std::move(worker)) {}

  // On the worker, in the order the parts were sent.
  WriteError write(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    if (!file_) return std::string("the file is closed");
    return file_->write(bytes);
  }

  void close() override { commit(); }

  void close_async(CloseDone done) override {
    // Behind the parts still queued, so the file is complete when it is put in place.
    auto self = shared_from_this();
    if (!worker_->post([self, done] { done(self->commit()); })) done(std::string("the file writer has stopped"));
  }

 private:
  WriteError commit() {
    std::lock_guard lock(mutex_);
    if (!file_) return std::nullopt;
    auto error = file_->commit();
    file_.reset();
    return error;
  }

  std::mutex mutex_;
  std::optional<AtomicFile> file_;
  std::shared_ptr<SerialWorker> worker_;
};

// The raw call's bytes, or the refusal when the command was sent with invoke.
const RawBody* raw_body(const CommandCall& call, ResponderPtr& responder) {
  if (!call.raw) {
    responder->respond(fail("the command `" + call.name + "` takes its bytes through invokeRaw"));
    return nullptr;
  }
  return call.raw.get();
}

// The `path` header: the URL-encoded path the dialog answered.
std::optional<std::string> path_header(const RawBody& body) {
  const std::string* encoded = body.header("path");
  if (!encoded) return std::nullopt;
  auto decoded = strict_percent_decode(*encoded);
  if (!decoded || decoded->empty()) return std::nullopt;
  return decoded;
}

void post_or_refuse(State& state, ResponderPtr responder, SerialWorker::Job job) {
  if (!state.worker->post(std::move(job))) responder->respond(fail("the file writer has stopped"));
}

void write_file(State& state, const CommandCall& call, ResponderPtr responder) {
  const RawBody* body = raw_body(call, responder);
  if (!body) return;
  const auto path = path_header(*body);
  if (!path) {
    responder->respond(fail(refusal(call.name, "path", "expected the header `path` with the URL-encoded path")));
    return;
  }
  if (!state.writable->allows(path_of(*path))) {
    responder->respond(fail(not_chosen_text(*path)));
    return;
  }
  post_or_refuse(state, responder, [raw = call.raw, target = path_of(*path), responder] {
    const auto error = write_file_atomically(target, raw->bytes);
    responder->respond(error ? fail(*error) : ok(nullptr));
  });
}

std::optional<std::string> open_options_problem(const Json& args) {
  const auto options = args.find("options");
  if (options == args.end() || !options->is_object()) return "expected { write: true, create: true, truncate: true }";
  const auto flag = [&](const char* name) {
    const auto value = options->find(name);
    return value != options->end() && value->is_boolean() && value->get<bool>();
  };
  // A chosen file is only ever written anew: no reading, no appending to what was there.
  if (!flag("write") || !flag("create") || !flag("truncate") || flag("read") || flag("append")) {
    return "only { write: true, create: true, truncate: true } is supported";
  }
  return std::nullopt;
}

void open_file(AppHandle& app, State& state, const CommandCall& call, ResponderPtr responder) {
  const auto path = call.args.find("path");
  if (path == call.args.end() || !path->is_string()) {
    responder->respond(fail(refusal(call.name, "path", "expected a string")));
    return;
  }
  if (auto problem = open_options_problem(call.args)) {
    responder->respond(fail(refusal(call.name, "options", *problem)));
    return;
  }
  const auto text = path->get<std::string>();
  const auto target = path_of(text);
  if (!state.writable->allows(target)) {
    responder->respond(fail(not_chosen_text(text)));
    return;
  }
  post_or_refuse(state, responder, [&app, worker = state.worker, target, responder] {
    auto created = AtomicFile::create(target);
    if (auto* error = std::get_if<std::string>(&created)) {
      responder->respond(fail(*error));
      return;
    }
    auto file = std::make_shared<OpenFile>(std::move(std::get<AtomicFile>(created)), worker);
    responder->respond(ok(app.resources().add(std::move(file))));
  });
}

void write_part(AppHandle& app, State& state, const CommandCall& call, ResponderPtr responder) {
  const RawBody* body = raw_body(call, responder);
  if (!body) return;
  const std::string* rid_text = body->header("rid");
  ResourceTable::Id rid = 0;
  const auto parsed = rid_text ? std::from_chars(rid_text->data(), rid_text->data() + rid_text->size(), rid)
                               : std::from_chars_result{nullptr, std::errc::invalid_argument};
  if (!rid_text || parsed.ec != std::errc{} || parsed.ptr != rid_text->data() + rid_text->size()) {
    responder->respond(fail(refusal(call.name, "rid", "expected the header `rid` with the resource id")));
    return;
  }
  auto file = app.resources().get_as<OpenFile>(rid);
  if (!file) {
    responder->respond(fail("resource id " + *rid_text + " is not an open file"));
    return;
  }
  post_or_refuse(state, responder, [raw = call.raw, file, responder] {
    const auto error = file->write(raw->bytes);
    responder->respond(error ? fail(*error) : ok(raw->bytes.size()));
  });
}

}  // namespace

Plugin fs_plugin(std::shared_ptr<WritablePaths> writable) {
  auto state = std::make_shared<State>();
  state->writable = std::move(writable);
  Plugin plugin;
  plugin.name = "fs";
  plugin.invoke = [state](AppHandle& app, const CommandCall& call, int, ResponderPtr responder) {
    if (call.name == "write_file") {
      write_file(*state, call, std::move(responder));
    } else if (call.name == "open") {
      open_file(app, *state, call, std::move(responder));
    } else if (call.name == "write") {
      write_part(app, *state, call, std::move(responder));
    } else {
      return false;
    }
    return true;
  };
  // The writes already asked for finish before the process ends; later ones are refused.
  plugin.on_exit = [state](AppHandle&) { state->worker->stop(); };
  return plugin;
}

}  // namespace balcora::framework::plugins
