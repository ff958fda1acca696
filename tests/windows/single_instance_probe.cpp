// A primary instance for the single-instance test: it claims the application's instance, says
// so by creating the file named by its first argument, and serves later starts from its message
// loop. The first hand-over it gets is written to standard output as JSON, and it ends with 0;
// without one within 60 s it ends with 1.

#include "framework/app_config.h"
#include "framework/plugins/single_instance.h"

#include <windows.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <variant>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  using namespace balcora::single_instance;
  bool handed_over = false;
  Options options;
  options.app_id = std::string(balcora::config::app_config_data.identifier);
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
  std::ofstream(argv[1]) << "ready\n";

  SetTimer(nullptr, 0, 60'000, nullptr);  // the limit: a timer message ends the loop too
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) break;
    DispatchMessageW(&message);
  }
  return handed_over ? 0 : 1;
}
