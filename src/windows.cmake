# The shell's libraries on Windows (included by cmake/Windows.cmake): the same libraries by the
# same rule as on Linux (src/sources.cmake), with each *_linux.cpp seam replaced by its
# *_windows.cpp and the GTK glue by the Win32 glue (*_win32.cpp).
set(src ${CMAKE_SOURCE_DIR}/src)
include(${src}/sources.cmake)
balcora_sources(windows win32)

add_library(balcora_platform STATIC ${balcora_platform_sources})
target_include_directories(balcora_platform PUBLIC ${src})
target_link_libraries(balcora_platform PUBLIC balcora_json advapi32 shell32 ole32 uuid winspool winhttp bcrypt)

add_library(balcora_framework_core STATIC ${balcora_framework_core_sources})
target_include_directories(balcora_framework_core PUBLIC ${src})
target_link_libraries(balcora_framework_core PUBLIC balcora_platform brotli_decoder balcora_json)

# The core calls each system half through its header, so the two link each other (a static
# library cycle, which CMake repeats on the link line).
add_library(balcora_framework_windows STATIC ${balcora_framework_os_sources})
# libgcrypt verifies the update signature (Ed25519, BLAKE2b-512): Debian's mingw-w64 build, linked statically.
find_library(gcrypt_library NAMES libgcrypt.a REQUIRED)
find_library(gpg_error_library NAMES libgpg-error.a REQUIRED)
target_link_libraries(balcora_framework_windows PUBLIC balcora_framework_core ${gcrypt_library} ${gpg_error_library}
                      ws2_32 comctl32)
target_link_libraries(balcora_framework_core PUBLIC balcora_framework_windows)

# The window glue: the window `main` with its WebView2 web view (cmake/WebView2.cmake brings the
# SDK), its scheme and bridge, the plug-ins' window halves.
add_library(balcora_framework_win32 STATIC ${balcora_framework_glue_sources})
target_link_libraries(balcora_framework_win32 PUBLIC balcora_framework_core webview2_sdk shlwapi bcrypt shcore
                      comctl32)

add_library(balcora_main_core STATIC ${balcora_main_sources})
target_link_libraries(balcora_main_core PUBLIC balcora_framework_core balcora_capability_table)

balcora_compile_in_batches(balcora_platform balcora_framework_core balcora_framework_windows balcora_framework_win32
                           balcora_main_core)

# The executable carries the application's icon as its icon resource 32512, which the window
# icon is read from.
set(icon_rc ${CMAKE_BINARY_DIR}/generated/app_icon.rc)
file(WRITE ${icon_rc} "32512 ICON \"${CMAKE_SOURCE_DIR}/context/icons/icon.ico\"\n")

# The executable's own resources: the icon, the manifest (per-monitor DPI awareness, Common
# Controls 6, the supported systems) and the version, from context/app.json.
file(READ ${CMAKE_SOURCE_DIR}/context/app.json app_json)
string(JSON BALCORA_PRODUCT GET ${app_json} productName)
string(JSON BALCORA_IDENTIFIER GET ${app_json} identifier)
string(JSON BALCORA_VERSION GET ${app_json} version)
string(JSON BALCORA_PACKAGE_NAME GET ${app_json} package packageName)
string(JSON BALCORA_DESCRIPTION GET ${app_json} package description)
if(NOT BALCORA_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)")
  message(FATAL_ERROR "context/app.json: the version ${BALCORA_VERSION} does not begin with major.minor.patch")
endif()
set(BALCORA_VERSION_QUAD "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.0")
set(BALCORA_VERSION_COMMAS "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
string(REPLACE "\"" "\"\"" BALCORA_DESCRIPTION "${BALCORA_DESCRIPTION}")
set(BALCORA_ICON ${CMAKE_SOURCE_DIR}/context/icons/icon.ico)
set(BALCORA_MANIFEST ${CMAKE_BINARY_DIR}/generated/vendalume-desktop.manifest)
configure_file(${CMAKE_SOURCE_DIR}/context/windows/app.manifest.in ${BALCORA_MANIFEST} @ONLY)
set(app_rc ${CMAKE_BINARY_DIR}/generated/app.rc)
configure_file(${CMAKE_SOURCE_DIR}/context/windows/app.rc.in ${app_rc} @ONLY)
set_source_files_properties(${app_rc} PROPERTIES OBJECT_DEPENDS "${BALCORA_MANIFEST};${BALCORA_ICON}")

# balcora_windows_shell(<target> <output name> <configuration library>)
# A window program (GUI subsystem): started from its icon, the Run key or the update's restart
# it opens no console, whose closing would end the till without its exit steps.
function(balcora_windows_shell target output_name config_library)
  add_executable(${target} WIN32 ${src}/main/main.cpp ${app_rc})
  target_link_libraries(${target} PRIVATE balcora_main_core balcora_framework_win32 ${config_library}
                        balcora_embedded_assets)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output_name} RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

balcora_windows_shell(balcora vendalume-desktop balcora_app_config)
if(BALCORA_BUILD_TESTS)
  balcora_windows_shell(balcora_no_updater vendalume-desktop-no-updater balcora_app_config_no_updater)
endif()
