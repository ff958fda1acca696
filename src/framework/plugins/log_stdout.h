#pragma once
// The standard-output target.

#include <string_view>

namespace balcora::log {

// fwrite + fflush of stdout. A closed pipe or a full disk is ignored: the write
// neither throws nor lets SIGPIPE end the process.
void write_to_stdout(std::string_view line) noexcept;

}  // namespace balcora::log
