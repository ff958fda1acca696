#pragma once
// Writing the files the user chose in the save dialog: "plugin:fs|write_file" (the whole
// content in one raw call), and "open" + "write" + "plugin:resources|close" (in parts). Only a
// path the dialog answered in this run is written, always through a temporary file that is
// renamed into place; the writing runs on the plug-in's own thread.

#include "framework/app.h"
#include "framework/plugins/writable_paths.h"

#include <memory>

namespace balcora::framework::plugins {

Plugin fs_plugin(std::shared_ptr<WritablePaths> writable);

}  // namespace balcora::framework::plugins
