#pragma once
// A system backend with no window and no loop, for calling plug-ins through a real application
// handle without starting anything.

#include "framework/app.h"
#include "framework/app_backend.h"

#include <optional>
#include <string>
#include <string_view>

namespace balcora::testing_support {

class BackendWithoutWindows final : public framework::AppBackend {
 public:
  std::optional<framework::StartFailure> open_windows(const framework::AppContext&, framework::WindowsRequest) override {
    return std::nullopt;
  }
  framework::WindowHandle* window(std::string_view) override { return nullptr; }
  void run_script(std::string_view, std::string) override {}
  std::optional<framework::StartFailure> run_loop() override { return std::nullopt; }
  void quit() override {}
  void close_windows() override {}
  void tell_web_view_missing() override {}
  void restart_process() override {}
};

}  // namespace balcora::testing_support
