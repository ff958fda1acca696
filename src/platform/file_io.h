#pragma once
// Whole-file reading and durable replacement, answering the system's error text on failure.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace balcora::platform {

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

// The last-write time of a regular file or a folder (links followed), as a count on the system's
// own file clock: only the order of two times means anything. Nothing when the metadata cannot be
// read, and for anything that cannot hold a file's text (a FIFO, a socket, a device).
std::optional<std::int64_t> last_write_time(const std::filesystem::path& path);

// The file name of `path` as UTF-8 text; nothing when the system's name has no such form.
std::optional<std::string> file_name_text(const std::filesystem::path& path);

}  // namespace balcora::platform
