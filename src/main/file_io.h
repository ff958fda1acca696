#pragma once
// Whole-file reading and durable replacement, answering the system's error text on failure.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace balcora::commands {

struct FileBytes {
  std::string bytes;
  std::error_code error;  // set when the file could not be opened or read
};

// Reads the file to its end (a writer may still be appending; what is there now is taken). Only a
// regular file is read, without ever waiting: a folder fails with EISDIR, anything else that is
// not a regular file (a FIFO, a socket, a device) with EINVAL.
FileBytes read_whole_file(const std::filesystem::path& path);

// Replaces `target` with `bytes` so that a reader, a crash or a power cut leaves either the old or
// the new content: writes `temporary` (created or truncated), flushes it to disk, renames it over
// `target`, then flushes the folder so the rename itself is kept. Answers the system's error text,
// or the empty text on success. On failure `target` is untouched and `temporary` may remain.
std::string replace_file_durably(const std::filesystem::path& temporary, const std::filesystem::path& target,
                                 std::string_view bytes);

}  // namespace balcora::commands
