#pragma once
// The body of a raw call as the WebView2 web view hands it over: a COM stream, read whole on
// the window's thread (the web view has it in memory already), within the raw call's limit.

#include "framework/raw_call.h"

#include <objidl.h>

#include <cstdint>
#include <variant>
#include <vector>

namespace balcora::framework {

// The stream's bytes (none for a null stream), or the answer that refuses the call: 413 past
// max_raw_body_bytes, 400 when the stream fails. `declared` only sizes the buffer up front.
std::variant<std::vector<std::uint8_t>, RawCallReply> read_raw_body(IStream* stream, std::size_t declared);

}  // namespace balcora::framework
