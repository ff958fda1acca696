# A compiler cache kept in the build tree (ccache, when installed): rebuilding what was built before
# in this tree (a clean, a branch switched back, a configuration touched) takes the objects from
# it instead of compiling again. Each tree has its own cache, removed with the tree.
find_program(BALCORA_CCACHE ccache)
if(BALCORA_CCACHE)
  # The sloppiness lets ccache cache the files compiled with a precompiled header
  # (cmake/PrecompiledHeaders.cmake), which it otherwise compiles every time.
  set(compiler_cache ${CMAKE_COMMAND} -E env CCACHE_DIR=${CMAKE_BINARY_DIR}/ccache
      CCACHE_SLOPPINESS=pch_defines,time_macros ${BALCORA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${compiler_cache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${compiler_cache})
endif()
