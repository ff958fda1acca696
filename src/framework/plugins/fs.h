#pragma once
// Writing the files the user chose in the save dialog.

#include "framework/app.h"

namespace balcora::framework::plugins {

Plugin fs_plugin();

}  // namespace balcora::framework::plugins
