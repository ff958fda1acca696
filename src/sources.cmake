# Which files make up each of the shell's libraries, by one rule for both systems (included by
# src/CMakeLists.txt on Linux and src/windows.cmake on Windows). A file's suffix says where it
# belongs, so a new file needs no list:
#   no suffix            : the engine and the pure cores, built on every system
#   _linux / _windows    : an OS seam (GLib, libsecret, CUPS, libcurl, libsodium, POSIX / Win32)
#   _gtk / _win32        : window glue (GTK and WebKitGTK / Win32 and WebView2)
#
# balcora_sources(<os suffix> <window glue suffix>) sets, from the folders under src/:
#   balcora_platform_sources     platform/: the unsuffixed files and the system's seams
#   balcora_framework_core_sources, balcora_framework_os_sources, balcora_framework_glue_sources
#                                framework/ and framework/plugins/
#   balcora_main_sources         main/ and printer/ (without main.cpp, the executable's own)
# framework/app_run.cpp joins the engine to the system's backend (start_system): it is built with
# the window glue, which the linker then finds after the core that calls it.
set(balcora_suffixed_source "_(linux|windows|gtk|win32)\\.cpp$")

# An unsuffixed file that includes a system's or a toolkit's header is an OS seam without its
# suffix: the configuration stops and names it.
set(balcora_system_header "#include <(glib|gio/|gtk/|webkit|libsecret/|cups/|curl/|sodium|zip\\.h|unistd|fcntl|sys/|pthread|dlfcn|poll\\.h|signal\\.h|windows\\.h|winhttp|wincred|shlobj|shellapi|objbase|bcrypt|WebView2)")
function(balcora_check_unsuffixed files)
  foreach(file IN LISTS files)
    file(STRINGS ${file} system_includes REGEX "^${balcora_system_header}")
    if(system_includes)
      message(FATAL_ERROR "${file} calls a system service (${system_includes}) but carries no suffix: name it *_linux.cpp, *_windows.cpp, *_gtk.cpp or *_win32.cpp")
    endif()
  endforeach()
endfunction()

function(balcora_sources os glue)
  set(src ${CMAKE_SOURCE_DIR}/src)

  file(GLOB platform_all CONFIGURE_DEPENDS ${src}/platform/*.cpp)
  set(platform_unsuffixed ${platform_all})
  list(FILTER platform_unsuffixed EXCLUDE REGEX "${balcora_suffixed_source}")
  set(platform_os ${platform_all})
  list(FILTER platform_os INCLUDE REGEX "_${os}\\.cpp$")
  balcora_check_unsuffixed("${platform_unsuffixed}")
  set(balcora_platform_sources ${platform_unsuffixed} ${platform_os} PARENT_SCOPE)

  file(GLOB framework_all CONFIGURE_DEPENDS ${src}/framework/*.cpp ${src}/framework/plugins/*.cpp)
  set(framework_core ${framework_all})
  list(FILTER framework_core EXCLUDE REGEX "${balcora_suffixed_source}")
  list(FILTER framework_core EXCLUDE REGEX "/framework/app_run\\.cpp$")
  set(framework_os ${framework_all})
  list(FILTER framework_os INCLUDE REGEX "_${os}\\.cpp$")
  set(framework_glue ${framework_all})
  list(FILTER framework_glue INCLUDE REGEX "_${glue}\\.cpp$")
  list(APPEND framework_glue ${src}/framework/app_run.cpp)
  balcora_check_unsuffixed("${framework_core}")
  set(balcora_framework_core_sources ${framework_core} PARENT_SCOPE)
  set(balcora_framework_os_sources ${framework_os} PARENT_SCOPE)
  set(balcora_framework_glue_sources ${framework_glue} PARENT_SCOPE)

  file(GLOB main_all CONFIGURE_DEPENDS ${src}/main/*.cpp ${src}/printer/*.cpp)
  list(FILTER main_all EXCLUDE REGEX "/main/main\\.cpp$")
  list(FILTER main_all EXCLUDE REGEX "${balcora_suffixed_source}")
  balcora_check_unsuffixed("${main_all}")
  set(balcora_main_sources ${main_all} PARENT_SCOPE)
endfunction()
