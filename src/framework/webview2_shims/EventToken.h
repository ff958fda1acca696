// The event token of the web view's SDK headers. The Windows SDK declares it in EventToken.h,
// which mingw-w64 does not ship; the layout is the same: one 64-bit value.
#pragma once
typedef struct EventRegistrationToken {
  __int64 value;
} EventRegistrationToken;
