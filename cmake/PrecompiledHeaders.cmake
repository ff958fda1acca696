# Precompiled headers for the test executables of many files, the same for the Linux and the
# Windows build: googletest's, nlohmann/json's and the standard library's headers are parsed once
# per executable instead of once per file, which is a fifth of each test file's compile. Only
# headers that include no system of ours: GTK, WebKitGTK and windows.h stay in the files that
# include them, so a file still compiles against what it names itself.
set(balcora_test_precompiled_headers
    <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view> <vector>
    <nlohmann/json.hpp> <gtest/gtest.h>)

# With these headers precompiled, GCC 12's optimiser reports a false -Wstringop-overflow inside the
# inlined std::string copies of these files (the kind of false report that -Wno-restrict already
# silences in the top CMakeLists.txt); they parse their headers themselves and keep the warning.
# The shell's own libraries are not precompiled for the same reason: several of their files trip it.
set(balcora_tests_without_precompiled_headers
    ${CMAKE_SOURCE_DIR}/tests/unit/updater_manifest_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/unit/updater_package_linux_test.cpp)

# balcora_precompile_test_headers(<target>...), called where the targets are made.
function(balcora_precompile_test_headers)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} PRIVATE ${balcora_test_precompiled_headers})
  endforeach()
  set_source_files_properties(${balcora_tests_without_precompiled_headers} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
