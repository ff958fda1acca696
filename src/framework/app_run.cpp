// The start on this system's own backend and random source. Apart from app.cpp so that a test
// of the start-up order links no window toolkit.

#include "framework/app.h"

#include "framework/app_backend.h"
#include "platform/random.h"

namespace balcora::framework {

std::optional<std::string> AppBuilder::run(AppContext context, int argc, char** argv) {
  auto started = start_system(argc, argv);
  if (auto* error = std::get_if<std::string>(&started)) return *error;
  auto& system = std::get<SystemStart>(started);
  return run_with(*system.backend, std::move(context), std::move(system.arguments), platform::fill_random);
}

}  // namespace balcora::framework
