#pragma once
// The bytes of a COM stream, as the stand-in loaders read a response's content.

#include <objidl.h>

#include <string>

namespace com_test {

// From its start, whatever position it was left at; empty for no stream.
inline std::string read_all(IStream* stream) {
  std::string bytes;
  if (!stream) return bytes;
  const LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  char chunk[65536];
  ULONG read = 0;
  while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &read)) && read > 0) bytes.append(chunk, read);
  return bytes;
}

}  // namespace com_test
