/*
 * Drains a COM stream into one growing vector, chunk by chunk, and turns a failed or oversized
 * read into a ready reply.
 */
#include "framework/raw_body_win32.h"

#include "platform/win32_text.h"

#include <string>

namespace balcora::framework {

std::variant<std::vector<std::uint8_t>, RawCallReply> read_raw_body(IStream* stream, std::size_t declared) {
  constexpr std::size_t chunk_bytes = std::size_t{1} * 1024 * 1024;
  std::vector<std::uint8_t> bytes;
  if (stream == nullptr) return bytes;
  if (declared > 0 && declared <= max_raw_body_bytes) bytes.reserve(declared);
  // From its start: the web view may hand over a stream it has already read from.
  const LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  std::size_t filled = 0;
  for (;;) {
    // Makes room for a full chunk past the bytes held. A 1.5 MiB body read in full chunks sizes
    // the vector to 1, 2, then 2.5 MiB, and the last resize trims it to 1.5.
    bytes.resize(filled + chunk_bytes);
    ULONG read = 0;
    const HRESULT result = stream->Read(bytes.data() + filled, static_cast<ULONG>(chunk_bytes), &read);
    if (FAILED(result)) {
      const std::string message = platform::win32::system_message(static_cast<DWORD>(result));
      return raw_body_unreadable_reply(message.empty() ? "error " + std::to_string(static_cast<unsigned long>(result))
                                                       : message);
    }
    filled += read;
    if (filled > max_raw_body_bytes) return raw_body_too_large_reply();
    // A short read does not end the loop; only an empty one does.
    if (read == 0) break;  // the end of the stream
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace balcora::framework
