#pragma once
// The commands read and replace their files through the platform's file seam.

#include "platform/file_io.h"

namespace balcora::commands {

using platform::FileBytes;
using platform::read_whole_file;
using platform::replace_file_durably;

}  // namespace balcora::commands
