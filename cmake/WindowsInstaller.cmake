# The Windows installer (packaging/windows/installer.nsi), made with NSIS's makensis (included by
# cmake/Windows.cmake, after the loader is placed beside the executable):
#   build-windows/vendalume-desktop_<version>_windows-x86_64-setup.exe
# It is also the update's artefact: the updater runs it in its passive mode. Names, version and
# description come from context/app.json, the same values compiled into the executable.
find_program(MAKENSIS makensis REQUIRED)

file(READ ${CMAKE_SOURCE_DIR}/context/app.json installer_app_json)
string(JSON installer_version GET "${installer_app_json}" version)
string(JSON installer_identifier GET "${installer_app_json}" identifier)
string(JSON installer_product GET "${installer_app_json}" productName)
string(JSON installer_package GET "${installer_app_json}" package packageName)
string(JSON installer_description GET "${installer_app_json}" package description)
set(balcora_installer_platform windows-x86_64)

# balcora_windows_installer(<target> <executable target> <version> <output file>)
# The executable is stripped into a stage of its own: the program never needs the debug
# sections, and the download does not either.
function(balcora_windows_installer target executable_target version output)
  set(stage ${CMAKE_BINARY_DIR}/installer-stage/${target})
  set(values ${stage}/installer-values.nsh)
  set(staged_executable ${stage}/${installer_package}.exe)
  file(GENERATE OUTPUT ${values} CONTENT "!define PRODUCT \"${installer_product}\"
!define VERSION \"${version}\"
!define IDENTIFIER \"${installer_identifier}\"
!define DESCRIPTION \"${installer_description}\"
!define EXE_NAME \"${installer_package}.exe\"
!define EXE \"${staged_executable}\"
!define LOADER \"${CMAKE_BINARY_DIR}/WebView2Loader.dll\"
!define ICON \"${CMAKE_SOURCE_DIR}/context/icons/icon.ico\"
!define OUTFILE \"${output}\"
")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_STRIP} -o ${staged_executable} $<TARGET_FILE:${executable_target}>
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVALUES=${values} ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
    DEPENDS ${executable_target} ${values} ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
            ${CMAKE_BINARY_DIR}/WebView2Loader.dll ${CMAKE_SOURCE_DIR}/context/icons/icon.ico
    COMMENT "Making the installer ${output}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

set(balcora_installer_name ${installer_package}_${installer_version}_${balcora_installer_platform}-setup.exe)
set(balcora_installer ${CMAKE_BINARY_DIR}/${balcora_installer_name})
balcora_windows_installer(installer balcora ${installer_version} ${balcora_installer})

# ---------------------------------------------------------------------------------------------
# The signed update for the self-updater on Windows: the installer itself, its minisign
# signature with the version in its trusted comment, and a latest.json naming windows-x86_64.
# scripts/release merges that manifest with the Linux build's into the one that is published.
#   ninja -C build-windows update-artifacts   -> update/<installer>, .minisig, latest.json

set(BALCORA_UPDATE_SECRET_KEY_FILE "" CACHE FILEPATH
    "minisign secret key that signs the update; empty signs with the build's development key")
set(BALCORA_UPDATE_BASE_URL "" CACHE STRING
    "https folder the update is published in; empty = the folder of BALCORA_UPDATER_ENDPOINT")
set(BALCORA_RELEASE_NOTES "" CACHE STRING "Release notes that latest.json offers with the update")

if(BALCORA_UPDATE_BASE_URL)
  set(windows_update_base ${BALCORA_UPDATE_BASE_URL})
else()
  string(REGEX REPLACE "/[^/]*$" "" windows_update_base "${BALCORA_UPDATER_ENDPOINT}")
endif()
set(windows_update_dir ${CMAKE_BINARY_DIR}/update)
set(windows_update_installer ${windows_update_dir}/${balcora_installer_name})
set(windows_update_sig ${windows_update_installer}.minisig)
set(windows_update_manifest ${windows_update_dir}/latest.json)
find_program(BALCORA_BASE64 base64 REQUIRED)
find_program(MINISIGN minisign REQUIRED)

if(BALCORA_UPDATE_SECRET_KEY_FILE)
  set(windows_update_key ${BALCORA_UPDATE_SECRET_KEY_FILE})
elseif(NOT BALCORA_UPDATER_PUBKEY_FILE)
  # The development pair made in cmake/Windows.cmake: its public half is compiled in.
  set(windows_update_key ${CMAKE_BINARY_DIR}/dev-keys/minisign.key)
endif()

if(windows_update_key)
  add_custom_command(
    OUTPUT ${windows_update_installer} ${windows_update_sig} ${windows_update_manifest}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_update_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${balcora_installer} ${windows_update_installer}
    COMMAND ${MINISIGN} -S -s ${windows_update_key} -m ${windows_update_installer} -x ${windows_update_sig}
            -c "signature of ${balcora_installer_name}" -t "version:${installer_version}"
    COMMAND ${CMAKE_COMMAND} -DSIGNATURE=${windows_update_sig} -DOUTPUT=${windows_update_manifest}
            -DVERSION=${installer_version} -DPLATFORM=${balcora_installer_platform}
            -DURL=${windows_update_base}/${balcora_installer_name} -DNOTES=${BALCORA_RELEASE_NOTES}
            -DBASE64=${BALCORA_BASE64} -P ${CMAKE_SOURCE_DIR}/cmake/UpdateManifest.cmake
    DEPENDS installer ${balcora_installer} ${windows_update_key} ${CMAKE_SOURCE_DIR}/cmake/UpdateManifest.cmake
    # A release key asks for its password on the terminal.
    USES_TERMINAL
    COMMENT "Making the signed update ${balcora_installer_name} and latest.json"
    VERBATIM)
  add_custom_target(update-artifacts DEPENDS ${windows_update_installer} ${windows_update_sig} ${windows_update_manifest})
else()
  add_custom_target(update-artifacts
    COMMAND ${CMAKE_COMMAND} -E echo
            "BALCORA_UPDATER_PUBKEY_FILE is a release key: set BALCORA_UPDATE_SECRET_KEY_FILE to its secret half"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
