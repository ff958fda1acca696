# The application context: configuration, icons and the asset table, generated at build time
# by the tools in context/gen and compiled into the executable as constant data.
set(BALCORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${BALCORA_GENERATED_DIR})

add_executable(balcora_asset_gen ${CMAKE_SOURCE_DIR}/context/gen/asset_table_gen.cpp)
target_include_directories(balcora_asset_gen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(balcora_asset_gen PRIVATE PkgConfig::BROTLI PkgConfig::SODIUM Threads::Threads)

add_executable(balcora_context_gen ${CMAKE_SOURCE_DIR}/context/gen/context_gen.cpp)
target_include_directories(balcora_context_gen PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(balcora_context_gen PRIVATE nlohmann_json::nlohmann_json)

# generate_asset_table(<out.cpp> <export dir> <symbol> <depends...>)
function(generate_asset_table out_cpp export_dir symbol)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND balcora_asset_gen --export ${export_dir} --out ${out_cpp} --symbol ${symbol}
    DEPENDS balcora_asset_gen ${ARGN}
    COMMENT "Generating asset table ${symbol} from ${export_dir}" VERBATIM)
endfunction()

# The updater's public key: a release passes its own; otherwise a development pair is made
# in the build tree (its private half never leaves it).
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

# generate_app_config(<target> <--with-updater|--without-updater>): a library with the
# configuration as constant data.
file(GLOB context_icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/context/icons/*)
function(generate_app_config target updater_flag)
  set(out_cpp ${BALCORA_GENERATED_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND balcora_context_gen --config ${CMAKE_SOURCE_DIR}/context/app.json
            --pubkey ${updater_pubkey} --endpoint ${BALCORA_UPDATER_ENDPOINT} ${updater_flag} --out ${out_cpp}
    DEPENDS balcora_context_gen ${CMAKE_SOURCE_DIR}/context/app.json ${context_icons} ${updater_pubkey}
    COMMENT "Generating the application configuration (${updater_flag})" VERBATIM)
  add_library(${target} STATIC ${out_cpp})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

if(BALCORA_WITH_UPDATER)
  generate_app_config(balcora_app_config --with-updater)
else()
  generate_app_config(balcora_app_config --without-updater)
endif()
# The tests also run a build whose configuration has no updater entry.
generate_app_config(balcora_app_config_no_updater --without-updater)

set(embedded_assets_cpp ${BALCORA_GENERATED_DIR}/embedded_assets.cpp)
generate_asset_table(${embedded_assets_cpp} ${BALCORA_EXPORT_DIR} embedded_asset_table ${BALCORA_FRONTEND_STAMP})
add_library(balcora_embedded_assets STATIC ${embedded_assets_cpp})
target_include_directories(balcora_embedded_assets PUBLIC ${CMAKE_SOURCE_DIR}/src)

# A small table of fixture files for the unit tests of lookup and serving.
file(GLOB_RECURSE test_export_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fixtures/export/*)
set(test_assets_cpp ${BALCORA_GENERATED_DIR}/test_assets.cpp)
generate_asset_table(${test_assets_cpp} ${CMAKE_SOURCE_DIR}/tests/fixtures/export test_asset_table ${test_export_files})
add_library(balcora_test_assets STATIC ${test_assets_cpp})
target_include_directories(balcora_test_assets PUBLIC ${CMAKE_SOURCE_DIR}/src)

# The capability of the window: resolved at build time from context/capabilities into the grant
# table the bridge checks (window_capability() in src/main/capability.h). The resolver is a small
# library so the unit tests can resolve the definitions again and compare them with the table.
add_library(balcora_capability_resolve STATIC ${CMAKE_SOURCE_DIR}/context/gen/capability_resolve.cpp)
target_include_directories(balcora_capability_resolve PUBLIC ${CMAKE_SOURCE_DIR}/context/gen)
target_link_libraries(balcora_capability_resolve PUBLIC nlohmann_json::nlohmann_json)

add_executable(balcora_capability_gen ${CMAKE_SOURCE_DIR}/context/gen/capability_gen.cpp)
target_link_libraries(balcora_capability_gen PRIVATE balcora_capability_resolve)

file(GLOB capability_definitions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/context/capabilities/*.json)
set(capability_table_cpp ${BALCORA_GENERATED_DIR}/capability_table.cpp)
add_custom_command(
  OUTPUT ${capability_table_cpp}
  COMMAND balcora_capability_gen --definitions ${CMAKE_SOURCE_DIR}/context/capabilities --out ${capability_table_cpp}
  DEPENDS balcora_capability_gen ${capability_definitions}
  COMMENT "Resolving the window's capability" VERBATIM)
add_library(balcora_capability_table STATIC ${capability_table_cpp})
target_include_directories(balcora_capability_table PUBLIC ${CMAKE_SOURCE_DIR}/src)

