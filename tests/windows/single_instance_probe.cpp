// The other process of the single-instance tests, in one of two roles:
//   single_instance_probe READY_FILE
//     a primary instance: it claims the application's instance, says so by creating READY_FILE,
//     and serves later starts from its message loop. The first hand-over it gets is written to
//     standard output as JSON, and it ends with 0; without one within 60 s it ends with 1.
//   single_instance_probe --squat READY_FILE STOP_FILE
//     a stranger that takes the instance's pipe name first: it creates the pipe the application
//     would serve, says so by creating READY_FILE, and writes "connected" to standard output for
//     every process that opens it, until STOP_FILE appears (at most 120 s).

#include "framework/app_config.h"
#include "framework/plugins/single_instance.h"

#include <windows.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <variant>

namespace {

using namespace balcora::single_instance;

std::string app_id() { return std::string(balcora::config::app_config_data.identifier); }

int be_primary(const char* ready_file) {
  bool handed_over = false;
  Options options;
  options.app_id = app_id();
  options.on_hand_over = [&handed_over](const HandOver& hand_over) {
    const nlohmann::json seen{{"arguments", hand_over.arguments}, {"working_folder", hand_over.working_folder}};
    std::printf("%s\n", seen.dump().c_str());
    std::fflush(stdout);
    handed_over = true;
    PostQuitMessage(0);
  };
  auto claimed = claim(std::move(options));
  if (!std::holds_alternative<SingleInstance>(claimed)) {
    std::fprintf(stderr, "the probe could not become the primary instance\n");
    return 1;
  }
  std::ofstream(ready_file) << "ready\n";

  SetTimer(nullptr, 0, 60'000, nullptr);  // the limit: a timer message ends the loop too
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageW(&message);
  }
  return handed_over ? 0 : 1;
}

int squat(const char* ready_file, const char* stop_file) {
  const auto pipe = socket_path_for({}, app_id());
  HANDLE instance = CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE |
                                                       FILE_FLAG_OVERLAPPED,
                                     PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
  if (instance == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "the squatter could not take the pipe name: error %lu\n", GetLastError());
    return 1;
  }
  std::ofstream(ready_file) << "ready\n";
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!std::filesystem::exists(stop_file) && std::chrono::steady_clock::now() < deadline) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = event;
    ResetEvent(event);
    const BOOL connected = ConnectNamedPipe(instance, &overlapped);
    bool someone = connected || GetLastError() == ERROR_PIPE_CONNECTED;
    if (!someone && GetLastError() == ERROR_IO_PENDING) {
      // The stop file is looked for between waits of 100 ms: nothing to wait on but the file.
      while (WaitForSingleObject(event, 100) == WAIT_TIMEOUT) {
        if (std::filesystem::exists(stop_file) || std::chrono::steady_clock::now() >= deadline) {
          CancelIoEx(instance, &overlapped);
          return 0;
        }
      }
      DWORD ignored = 0;
      someone = GetOverlappedResult(instance, &overlapped, &ignored, FALSE) != 0;
    }
    if (someone) {
      std::printf("connected\n");
      std::fflush(stdout);
    }
    DisconnectNamedPipe(instance);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--squat") == 0) return squat(argv[2], argv[3]);
  if (argc == 2) return be_primary(argv[1]);
  return 2;
}
