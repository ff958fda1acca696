# Making a release publishable:
#   cpack                    -> packages/vendalume-desktop_<version>_<arch>.deb (executable in
#                               /usr/bin, desktop entry, icons in the hicolor theme)
#   ninja update-artifacts   -> update/vendalume-desktop_<version>_<platform>.zip, its minisign
#                               signature and latest.json, for the self-updater
# Names, version and description come from context/app.json, the same values compiled into the
# executable, so the package, the update and the running program never disagree.

file(READ ${CMAKE_SOURCE_DIR}/context/app.json balcora_app_json)
string(JSON balcora_release_version GET "${balcora_app_json}" version)
string(JSON balcora_package_name GET "${balcora_app_json}" package packageName)
string(JSON balcora_product_name GET "${balcora_app_json}" productName)
string(JSON balcora_description GET "${balcora_app_json}" package description)

# ---------------------------------------------------------------------------------------------
# What is installed, and so what the Debian package holds.

set(balcora_desktop_entry ${CMAKE_BINARY_DIR}/packaging/${balcora_package_name}.desktop)
file(GENERATE OUTPUT ${balcora_desktop_entry} CONTENT "[Desktop Entry]
Type=Application
Name=${balcora_product_name}
GenericName=Ponto de venda
Comment=${balcora_description}
Exec=${balcora_package_name}
Icon=${balcora_package_name}
Terminal=false
Categories=Office;
")

install(TARGETS balcora RUNTIME DESTINATION bin)
install(FILES ${balcora_desktop_entry} DESTINATION share/applications)
# context/icons file -> the hicolor size it is drawn at
foreach(icon IN ITEMS "32x32.png=32x32" "128x128.png=128x128" "128x128@2x.png=256x256" "icon.png=512x512")
  string(REPLACE "=" ";" icon_parts ${icon})
  list(GET icon_parts 0 icon_file)
  list(GET icon_parts 1 icon_size)
  install(FILES ${CMAKE_SOURCE_DIR}/context/icons/${icon_file}
          DESTINATION share/icons/hicolor/${icon_size}/apps RENAME ${balcora_package_name}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${balcora_package_name})
set(CPACK_PACKAGE_VERSION ${balcora_release_version})
set(CPACK_PACKAGE_VENDOR ${balcora_product_name})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${balcora_description}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${balcora_product_name} <suporte@balcora.store>")
# The library packages the executable needs (WebKitGTK, libsecret, ...), found by
# dpkg-shlibdeps from the executable itself and added to these: an emoji font, without which the
# counter's payment symbols (💵 ⚡ 💳 📆) are empty boxes, since no library pulls one in.
# libcups, libcurl and libzip are opened when first needed, so the executable names none of them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-color-emoji, libcups2, libcurl4, libzip4")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring, cups-client")
include(CPack)

# ---------------------------------------------------------------------------------------------
# The signed update for the self-updater: a ZIP holding the executable under its package name,
# the minisign signature with the version in its trusted comment, and the manifest.

set(BALCORA_UPDATE_SECRET_KEY_FILE "" CACHE FILEPATH
    "minisign secret key that signs the update; empty signs with the build's development key")
set(BALCORA_UPDATE_BASE_URL "" CACHE STRING
    "https folder the update archive is published in; empty = the folder of BALCORA_UPDATER_ENDPOINT")
set(BALCORA_RELEASE_NOTES "" CACHE STRING "Release notes that latest.json offers with the update")

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(balcora_update_platform linux-x86_64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(balcora_update_platform linux-aarch64)
else()
  set(balcora_update_platform linux-${CMAKE_SYSTEM_PROCESSOR})
endif()

if(BALCORA_UPDATE_BASE_URL)
  set(balcora_update_base ${BALCORA_UPDATE_BASE_URL})
else()
  string(REGEX REPLACE "/[^/]*$" "" balcora_update_base "${BALCORA_UPDATER_ENDPOINT}")
endif()

set(balcora_update_dir ${CMAKE_BINARY_DIR}/update)
set(balcora_update_stage ${balcora_update_dir}/stage)
set(balcora_update_zip_name ${balcora_package_name}_${balcora_release_version}_${balcora_update_platform}.zip)
set(balcora_update_zip ${balcora_update_dir}/${balcora_update_zip_name})
set(balcora_update_sig ${balcora_update_zip}.minisig)
set(balcora_update_manifest ${balcora_update_dir}/latest.json)

find_program(MINISIGN minisign REQUIRED)
find_program(BALCORA_BASE64 base64 REQUIRED)

if(BALCORA_UPDATE_SECRET_KEY_FILE)
  set(balcora_update_key ${BALCORA_UPDATE_SECRET_KEY_FILE})
  set(balcora_update_key_depends ${BALCORA_UPDATE_SECRET_KEY_FILE})
elseif(NOT BALCORA_UPDATER_PUBKEY_FILE)
  # The development pair made in cmake/Context.cmake: its public half is compiled in.
  set(balcora_update_key ${CMAKE_BINARY_DIR}/dev-keys/minisign.key)
  set(balcora_update_key_depends ${balcora_update_key})
endif()

if(balcora_update_key)
  # Stripped: the running program never needs the debug sections, the download does not either.
  add_custom_command(
    OUTPUT ${balcora_update_zip} ${balcora_update_sig} ${balcora_update_manifest}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${balcora_update_stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${balcora_update_stage}
    COMMAND ${CMAKE_STRIP} -o ${balcora_update_stage}/${balcora_package_name} $<TARGET_FILE:balcora>
    COMMAND ${CMAKE_COMMAND} -E chdir ${balcora_update_stage}
            ${CMAKE_COMMAND} -E tar cf ${balcora_update_zip} --format=zip ${balcora_package_name}
    COMMAND ${MINISIGN} -S -s ${balcora_update_key} -m ${balcora_update_zip} -x ${balcora_update_sig}
            -c "signature of ${balcora_update_zip_name}" -t "version:${balcora_release_version}"
    COMMAND ${CMAKE_COMMAND} -DSIGNATURE=${balcora_update_sig} -DOUTPUT=${balcora_update_manifest}
            -DVERSION=${balcora_release_version} -DPLATFORM=${balcora_update_platform}
            -DURL=${balcora_update_base}/${balcora_update_zip_name} -DNOTES=${BALCORA_RELEASE_NOTES}
            -DBASE64=${BALCORA_BASE64} -P ${CMAKE_CURRENT_LIST_DIR}/UpdateManifest.cmake
    DEPENDS balcora ${balcora_update_key_depends} ${CMAKE_CURRENT_LIST_DIR}/UpdateManifest.cmake
    # A release key asks for its password on the terminal.
    USES_TERMINAL
    COMMENT "Making the signed update ${balcora_update_zip_name} and latest.json"
    VERBATIM)
  add_custom_target(update-artifacts DEPENDS ${balcora_update_zip} ${balcora_update_sig} ${balcora_update_manifest})
else()
  add_custom_target(update-artifacts
    COMMAND ${CMAKE_COMMAND} -E echo
            "BALCORA_UPDATER_PUBKEY_FILE is a release key: set BALCORA_UPDATE_SECRET_KEY_FILE to its secret half"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
