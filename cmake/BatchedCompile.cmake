# The shell's libraries compile their files in batches of eight (CMake's unity build), the same on
# both systems: a batch parses the standard library's, nlohmann/json's and the system's headers
# once and instantiates their templates once, which is most of each file's compile at -O3, and
# more than half the libraries' compile time. A name a file keeps to itself (an anonymous
# namespace) must therefore be unique within its library: a clash stops the build.
#
# The single-instance listeners compile alone: their record, declared in the header, holds types
# of the file's own, which GCC refuses (-Wsubobject-linkage) in a file included into another, as a
# batch includes its files.
function(balcora_compile_in_batches)
  set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/framework/plugins/single_instance_linux.cpp
                              ${CMAKE_SOURCE_DIR}/src/framework/plugins/single_instance_windows.cpp
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
