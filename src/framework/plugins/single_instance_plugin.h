#pragma once
// The single-instance plug-in: a second start hands over to the running instance and ends.

#include "framework/app.h"

#include <functional>
#include <string>
#include <vector>

namespace balcora::framework::plugins {

using SecondStartCallback =
    std::function<void(AppHandle& app, const std::vector<std::string>& arguments, const std::string& working_folder)>;

Plugin single_instance_plugin(std::string identifier, SecondStartCallback callback);

}  // namespace balcora::framework::plugins
