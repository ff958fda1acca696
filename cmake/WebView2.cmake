# The web view's SDK for the Windows build (included by cmake/Windows.cmake): the NuGet package
# pinned in cmake/webview2/webview2-sdk.csproj, restored by dotnet into this build tree. Its
# headers are compiled through framework/webview2_sdk.h; WebView2Loader.dll is loaded at run time
# and shipped beside the executable.
set(webview2_sdk_restore ${CMAKE_BINARY_DIR}/webview2-sdk)
execute_process(
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/restore-webview2-sdk ${webview2_sdk_restore}
  OUTPUT_VARIABLE webview2_sdk_dir OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE webview2_sdk_restored)
if(NOT webview2_sdk_restored EQUAL 0)
  message(FATAL_ERROR "The WebView2 SDK could not be restored (scripts/restore-webview2-sdk)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/webview2/webview2-sdk.csproj)

add_library(webview2_sdk INTERFACE)
target_include_directories(webview2_sdk SYSTEM INTERFACE ${webview2_sdk_dir}/build/native/include
                           ${CMAKE_SOURCE_DIR}/src/framework/webview2_shims)
target_link_libraries(webview2_sdk INTERFACE ole32 uuid)

set(webview2_loader ${webview2_sdk_dir}/build/native/x64/WebView2Loader.dll)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/WebView2Loader.dll
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${webview2_loader} ${CMAKE_BINARY_DIR}/WebView2Loader.dll
  DEPENDS ${webview2_loader}
  COMMENT "Shipping WebView2Loader.dll beside the executable" VERBATIM)
add_custom_target(webview2_loader_beside_executable ALL DEPENDS ${CMAKE_BINARY_DIR}/WebView2Loader.dll)

add_dependencies(balcora webview2_loader_beside_executable)

if(BALCORA_BUILD_TESTS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/windows/webview2 ${CMAKE_BINARY_DIR}/tests-webview2)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/windows/real-page ${CMAKE_BINARY_DIR}/tests-real-page)
endif()
