/*
 * Leaves standard error untouched, so the path given is ignored.
 */
#include "platform/standard_error.h"

namespace balcora::platform {

void keep_standard_error_in(const std::filesystem::path&) noexcept {}

}  // namespace balcora::platform
