#pragma once
// An application handle for calling a plug-in without the framework: the real configuration,
// the fixture asset table, no window; and a responder that keeps what it is answered.

#include "framework/app.h"
#include "framework/app_config.h"
#include "framework/embedded_assets.h"
#include "support/backend_without_windows.h"

#include <vector>

namespace balcora::testing_support {

class FakeApp {
 public:
  operator framework::AppHandle&() { return handle_; }

 private:
  BackendWithoutWindows backend_;
  framework::AppHandle handle_{framework::build_context(config::app_config_data, assets::test_asset_table, {}), {},
                               backend_};
};

class Answer final : public framework::Responder {
 public:
  void respond(framework::CommandResult result) override { results.push_back(std::move(result)); }
  std::vector<framework::CommandResult> results;
};

}  // namespace balcora::testing_support
