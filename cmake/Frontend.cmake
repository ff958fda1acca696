# Builds the interface's static export (user-fe/out) so that one build command makes everything.
# With BALCORA_BUILD_FRONTEND=OFF an existing export is embedded as it is.
set(BALCORA_FRONTEND_DIR ${CMAKE_SOURCE_DIR}/user-fe)
set(BALCORA_EXPORT_DIR ${BALCORA_FRONTEND_DIR}/out)
set(BALCORA_FRONTEND_STAMP ${CMAKE_BINARY_DIR}/frontend.stamp)

if(BALCORA_BUILD_FRONTEND)
  find_program(NPM npm REQUIRED)
  file(GLOB_RECURSE frontend_inputs CONFIGURE_DEPENDS
       ${BALCORA_FRONTEND_DIR}/app/* ${BALCORA_FRONTEND_DIR}/features/* ${BALCORA_FRONTEND_DIR}/shared/*
       ${BALCORA_FRONTEND_DIR}/ui/* ${BALCORA_FRONTEND_DIR}/public/*)
  list(FILTER frontend_inputs EXCLUDE REGEX "\\.test\\.tsx?$")
  set(frontend_config ${BALCORA_FRONTEND_DIR}/package.json ${BALCORA_FRONTEND_DIR}/package-lock.json
      ${BALCORA_FRONTEND_DIR}/next.config.ts)
  # The settings compiled into the export: a change of one of them builds it again.
  set(frontend_settings ${CMAKE_BINARY_DIR}/frontend-settings.txt)
  file(CONFIGURE OUTPUT ${frontend_settings} CONTENT "NEXT_PUBLIC_STORE_SITE_URL=${BALCORA_STORE_SITE_URL}\n")
  add_custom_command(
    OUTPUT ${BALCORA_FRONTEND_STAMP}
    COMMAND ${CMAKE_COMMAND} -E env NEXT_PUBLIC_STORE_SITE_URL=${BALCORA_STORE_SITE_URL}
            ${CMAKE_SOURCE_DIR}/scripts/build-frontend
    COMMAND ${CMAKE_COMMAND} -E touch ${BALCORA_FRONTEND_STAMP}
    DEPENDS ${frontend_inputs} ${frontend_config} ${frontend_settings} ${CMAKE_SOURCE_DIR}/scripts/build-frontend
    WORKING_DIRECTORY ${BALCORA_FRONTEND_DIR}
    COMMENT "Building the interface's static export"
    USES_TERMINAL VERBATIM)
else()
  if(NOT EXISTS ${BALCORA_EXPORT_DIR}/index.html)
    message(FATAL_ERROR "BALCORA_BUILD_FRONTEND is OFF but ${BALCORA_EXPORT_DIR} holds no export")
  endif()
  add_custom_command(OUTPUT ${BALCORA_FRONTEND_STAMP}
                     COMMAND ${CMAKE_COMMAND} -E touch ${BALCORA_FRONTEND_STAMP} VERBATIM)
endif()
add_custom_target(frontend DEPENDS ${BALCORA_FRONTEND_STAMP})
