#pragma once
// An application handle for calling a plug-in without the framework: the real configuration,
// the fixture asset table, no window; and a responder that keeps what it is answered.

#include "framework/app.h"
#include "framework/app_config.h"
#include "framework/embedded_assets.h"

#include <vector>

namespace balcora::testing_support {

class FakeApp final : public framework::AppHandle {
 public:
  const framework::AppContext& context() const override { return context_; }
  const std::vector<std::string>& arguments() const override { return arguments_; }
  framework::ResourceTable& resources() override { return resources_; }
  framework::WindowHandle* window(std::string_view) override { return nullptr; }
  void emit(std::string_view, std::string_view, const framework::Json&) override {}
  void set_logger(std::unique_ptr<log::Logger>) override {}
  void log(log::Level, std::string_view, std::string_view) override {}
  void exit() override {}
  void restart() override {}

 private:
  framework::AppContext context_ = framework::build_context(config::app_config_data, assets::test_asset_table, {});
  std::vector<std::string> arguments_;
  framework::ResourceTable resources_;
};

class Answer final : public framework::Responder {
 public:
  void respond(framework::CommandResult result) override { results.push_back(std::move(result)); }
  std::vector<framework::CommandResult> results;
};

}  // namespace balcora::testing_support
