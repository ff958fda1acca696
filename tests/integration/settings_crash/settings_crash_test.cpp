// Kills a process that is writing settings.json, many times, at random moments; after every kill
// the file must parse and hold one of the two values that were being written in turn.
//   settings_crash_test [ROUNDS]
// The folders come from XDG_CONFIG_HOME, set to a temporary folder before anything reads it, so
// the command body runs exactly as in the shell.

#include "main/native_commands.h"

#include <nlohmann/json.hpp>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using balcora::commands::CommandServices;

const CommandServices services{"store.balcora.vendalume", false, nullptr};

// Of different lengths, with escapes and non-ASCII text, so a torn or mixed file cannot pass.
const std::string values[2] = {
    std::string(3000, 'A') + " \"Caixa 1\"\n\xC3\xA7",
    std::string(9000, 'B') + " \\ Epson \xF0\x9F\x96\xA8",
};

// Removes the temporary folder however the test ends.
struct TemporaryRoot {
  fs::path path;
  ~TemporaryRoot() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// The printer value the file holds, or why it holds none.
std::string check_file(const fs::path& file, bool& ok) {
  ok = false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return "settings.json is missing";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object() || document.size() != 1 || !document.contains("printer") ||
      !document["printer"].is_string()) {
    return "settings.json does not parse as the printer entry (" + std::to_string(text.size()) + " bytes)";
  }
  const auto value = document["printer"].get<std::string>();
  if (value != values[0] && value != values[1]) return "settings.json holds neither value";
  ok = true;
  return value == values[0] ? "A" : "B";
}

// The child: rewrite the setting forever, telling the parent after the first write.
[[noreturn]] void write_forever(int ready_fd, std::atomic<long>* writes) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that died itself
  for (long i = 1;; ++i) {
    const auto result = balcora::commands::settings_set(services, "printer", values[i % 2]);
    if (!balcora::framework::is_ok(result)) _exit(2);
    writes->fetch_add(1, std::memory_order_relaxed);
    if (i == 1) {
      const char byte = 1;
      if (write(ready_fd, &byte, 1) != 1) _exit(3);
      close(ready_fd);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;

  std::string pattern = (fs::temp_directory_path() / "balcora-settings-crash-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const TemporaryRoot root{pattern};
  setenv("XDG_CONFIG_HOME", (root.path / "config").c_str(), 1);
  const fs::path folder = root.path / "config" / services.identifier;

  if (!balcora::framework::is_ok(balcora::commands::settings_set(services, "printer", values[0]))) {
    std::cerr << "the first settings_set failed\n";
    return 1;
  }

  auto* writes = static_cast<std::atomic<long>*>(
      mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (writes == MAP_FAILED) {
    std::perror("mmap");
    return 1;
  }
  new (writes) std::atomic<long>(0);

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  int failed = 0;
  int killed_mid_write = 0;
  int seen[2] = {0, 0};

  for (int round = 0; round < rounds; ++round) {
    int ready[2];
    if (pipe(ready) != 0) {
      std::perror("pipe");
      return 1;
    }
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      return 1;
    }
    if (child == 0) {
      close(ready[0]);
      write_forever(ready[1], writes);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!started || !WIFSIGNALED(status)) {
      std::cerr << "round " << round << ": the writer stopped by itself (status " << status << ")\n";
      ++failed;
      continue;
    }

    if (fs::exists(folder / "settings.json.tmp")) ++killed_mid_write;
    bool ok = false;
    const std::string outcome = check_file(folder / "settings.json", ok);
    if (!ok) {
      std::cerr << "round " << round << ": " << outcome << "\n";
      ++failed;
    } else {
      ++seen[outcome == "A" ? 0 : 1];
    }
  }

  std::cout << "seed " << seed << ", " << writes->load() << " writes, " << killed_mid_write
            << " kills while the temporary file existed, value A " << seen[0] << " times, B " << seen[1]
            << " times\n";
  std::cout << "settings_crash: " << (rounds - failed) << " passed, " << failed << " failed\n";
  munmap(writes, sizeof(std::atomic<long>));
  return failed == 0 ? 0 : 1;
}
