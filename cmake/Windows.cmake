# The Windows configuration of the shell, cross-compiled with mingw-w64 (the toolchain file
# cmake/toolchains/x86_64-w64-mingw32.cmake). It builds the same pure cores as the Linux build,
# with the *_windows.cpp seams in place of the Linux ones, from the same generated tables: the
# generators are built for the build machine (cmake/host-tools) and run on the same export.
include(ExternalProject)
enable_language(RC)

# Everything inside the executable: the C and C++ runtimes too, so it runs without DLLs of ours.
add_link_options(-static)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# nlohmann/json is header-only: the build machine's headers serve, and only they are taken from it.
find_path(host_json_include nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${host_json_include}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
add_library(balcora_json INTERFACE)
target_include_directories(balcora_json SYSTEM INTERFACE ${host_headers})

# Brotli's decoder, built from its published sources (Debian has no Windows build of it).
set(brotli_dir ${CMAKE_SOURCE_DIR}/.deps/brotli-1.0.7)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch-brotli-sources ${brotli_dir} RESULT_VARIABLE brotli_fetched)
if(NOT brotli_fetched EQUAL 0)
  message(FATAL_ERROR "Brotli's sources could not be fetched (scripts/fetch-brotli-sources)")
endif()
file(GLOB brotli_sources ${brotli_dir}/c/common/*.c ${brotli_dir}/c/dec/*.c)
add_library(brotli_decoder STATIC ${brotli_sources})
target_include_directories(brotli_decoder SYSTEM PUBLIC ${brotli_dir}/c/include)
target_compile_options(brotli_decoder PRIVATE -w)  # not our code: its warnings are its own

# The generators, for the build machine.
set(host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
set(asset_gen ${host_tools_dir}/balcora_asset_gen)
set(context_gen ${host_tools_dir}/balcora_context_gen)
set(capability_gen ${host_tools_dir}/balcora_capability_gen)
ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/cmake/host-tools
  BINARY_DIR ${host_tools_dir}
  CMAKE_ARGS -DBALCORA_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${asset_gen} ${context_gen} ${capability_gen})

set(BALCORA_EXPORT_DIR ${CMAKE_SOURCE_DIR}/user-fe/out)
if(NOT EXISTS ${BALCORA_EXPORT_DIR}/index.html)
  message(FATAL_ERROR "${BALCORA_EXPORT_DIR} holds no export: scripts/build-windows builds it first")
endif()
set(BALCORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${BALCORA_GENERATED_DIR})

function(windows_asset_table target out_cpp export_dir symbol)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${export_dir}/*)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND ${asset_gen} --export ${export_dir} --out ${out_cpp} --symbol ${symbol}
    DEPENDS host_tools ${asset_gen} ${files}
    COMMENT "Generating asset table ${symbol} from ${export_dir}" VERBATIM)
  add_library(${target} STATIC ${out_cpp})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
windows_asset_table(balcora_embedded_assets ${BALCORA_GENERATED_DIR}/embedded_assets.cpp ${BALCORA_EXPORT_DIR}
                    embedded_asset_table)
windows_asset_table(balcora_test_assets ${BALCORA_GENERATED_DIR}/test_assets.cpp
                    ${CMAKE_SOURCE_DIR}/tests/fixtures/export test_asset_table)

if(BALCORA_UPDATER_PUBKEY_FILE)
  set(updater_pubkey ${BALCORA_UPDATER_PUBKEY_FILE})
else()
  find_program(MINISIGN minisign REQUIRED)
  set(updater_pubkey ${CMAKE_BINARY_DIR}/dev-keys/minisign.pub)
  add_custom_command(
    OUTPUT ${updater_pubkey} ${CMAKE_BINARY_DIR}/dev-keys/minisign.key
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dev-keys
    COMMAND ${MINISIGN} -G -W -f -p ${updater_pubkey} -s ${CMAKE_BINARY_DIR}/dev-keys/minisign.key
    COMMENT "Making a development update-signing key pair" VERBATIM)
endif()

file(GLOB context_icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/context/icons/*)
function(windows_app_config target updater_flag)
  set(out_cpp ${BALCORA_GENERATED_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND ${context_gen} --config ${CMAKE_SOURCE_DIR}/context/app.json
            --pubkey ${updater_pubkey} --endpoint ${BALCORA_UPDATER_ENDPOINT} ${updater_flag} --out ${out_cpp}
    DEPENDS host_tools ${context_gen} ${CMAKE_SOURCE_DIR}/context/app.json ${context_icons} ${updater_pubkey}
    COMMENT "Generating the application configuration (${updater_flag})" VERBATIM)
  add_library(${target} STATIC ${out_cpp})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
if(BALCORA_WITH_UPDATER)
  windows_app_config(balcora_app_config --with-updater)
else()
  windows_app_config(balcora_app_config --without-updater)
endif()
windows_app_config(balcora_app_config_no_updater --without-updater)

file(GLOB capability_definitions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/context/capabilities/*.json)
set(capability_table_cpp ${BALCORA_GENERATED_DIR}/capability_table.cpp)
add_custom_command(
  OUTPUT ${capability_table_cpp}
  COMMAND ${capability_gen} --definitions ${CMAKE_SOURCE_DIR}/context/capabilities --out ${capability_table_cpp}
  DEPENDS host_tools ${capability_gen} ${capability_definitions}
  COMMENT "Resolving the window's capability" VERBATIM)
add_library(balcora_capability_table STATIC ${capability_table_cpp})
target_include_directories(balcora_capability_table PUBLIC ${CMAKE_SOURCE_DIR}/src)

add_library(balcora_capability_resolve STATIC ${CMAKE_SOURCE_DIR}/context/gen/capability_resolve.cpp)
target_include_directories(balcora_capability_resolve PUBLIC ${CMAKE_SOURCE_DIR}/context/gen)
target_link_libraries(balcora_capability_resolve PUBLIC balcora_json)

include(${CMAKE_SOURCE_DIR}/src/windows.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/WebView2.cmake)
include(${CMAKE_SOURCE_DIR}/cmake/WindowsInstaller.cmake)

if(BALCORA_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
