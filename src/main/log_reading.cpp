#include "main/log_reading.h"

#include "main/file_io.h"
#include "main/log_listing.h"
#include "platform/utf8_text.h"

#include <system_error>
#include <vector>

namespace balcora::commands {

using framework::fail;
using framework::ok;

void append_log_section(std::string& answer, std::string_view file_name, std::string_view bytes) {
  if (bytes.size() > log_section_bytes) bytes.remove_prefix(bytes.size() - log_section_bytes);
  answer += "===== ";
  answer += file_name;
  answer += " =====\n";
  answer += platform::decode_utf8_lossy(bytes);
  // The writer may be in the middle of a line; the section still ends with a line feed.
  if (answer.back() != '\n') answer += '\n';
}

framework::CommandResult read_logs(const AppFolder& folder) {
  if (!folder.ok()) return fail("pasta de logs: " + folder.error);
  std::error_code error;
  std::filesystem::directory_iterator listing(folder.path, error);
  if (error) return fail("pasta de logs " + folder.path.string() + ": " + error.message());

  std::vector<LogFileEntry> entries;
  while (auto entry = next_log_file(listing)) entries.push_back(std::move(*entry));

  std::string answer;
  for (const LogFileEntry& entry : choose_log_files(std::move(entries))) {
    // A file rotated away since the listing, or a folder with a log file's name, fails the call.
    const FileBytes file = read_whole_file(entry.path);
    if (file.error) return fail(entry.path.string() + ": " + file.error.message());
    append_log_section(answer, entry.path.filename().string(), file.bytes);
  }
  return ok(std::move(answer));
}

}  // namespace balcora::commands
