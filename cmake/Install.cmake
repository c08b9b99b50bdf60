# Install layout and the Debian package (cpack -G DEB). Included last by the top-level list, so
# every target and the icon folder exported by resources/ are known here.
include(GNUInstallDirs)

# The AppStream component id; the desktop entry and the metainfo file carry it as their names.
set(HAW_APP_ID "io.github.hushandwrite.HushAndWrite")
set(HAW_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")

if(TARGET haw)
  install(TARGETS haw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # Debian wants man pages compressed; -n keeps the time stamp out, so rebuilds give equal files.
  find_program(HAW_GZIP gzip)
  if(HAW_GZIP)
    set(haw_man "${CMAKE_BINARY_DIR}/man/haw.1.gz")
    add_custom_command(
      OUTPUT "${haw_man}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/man"
      COMMAND ${HAW_GZIP} -9 -n -c "${CMAKE_SOURCE_DIR}/docs/haw.1" > "${haw_man}"
      DEPENDS "${CMAKE_SOURCE_DIR}/docs/haw.1"
      COMMENT "Compressing the haw man page"
      VERBATIM)
    add_custom_target(haw_man ALL DEPENDS "${haw_man}")
  else()
    set(haw_man "${CMAKE_SOURCE_DIR}/docs/haw.1")
  endif()
  install(FILES "${haw_man}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The machine-readable copyright file, with what is bundled from others and its licence.
install(FILES "${HAW_PACKAGING_DIR}/copyright"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hush-and-write)

# The offline page, built beforehand by scripts/web; an empty path leaves it out.
set(HAW_WEB_PAGE "${CMAKE_SOURCE_DIR}/build/web/hush-and-write.html"
    CACHE FILEPATH "The page scripts/web builds; empty leaves it out of the install")
if(HAW_WEB_PAGE AND EXISTS "${HAW_WEB_PAGE}")
  install(FILES "${HAW_WEB_PAGE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/hush-and-write)
endif()

if(TARGET HushAndWrite)
  install(TARGETS HushAndWrite RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  install(FILES "${HAW_PACKAGING_DIR}/${HAW_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${HAW_PACKAGING_DIR}/${HAW_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES "${HAW_PACKAGING_DIR}/hush-and-write.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

  if(NOT DEFINED HAW_APP_ICON_DIR)
    set(HAW_APP_ICON_DIR "${CMAKE_SOURCE_DIR}/resources/icons/app")
    set(HAW_APP_ICON_SIZES 16 24 32 48 64 128 256)
  endif()
  set(haw_hicolor "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
  install(FILES "${HAW_APP_ICON_DIR}/hush-and-write.svg" DESTINATION ${haw_hicolor}/scalable/apps)
  foreach(size IN LISTS HAW_APP_ICON_SIZES)
    install(FILES "${HAW_APP_ICON_DIR}/${size}x${size}/hush-and-write.png"
            DESTINATION ${haw_hicolor}/${size}x${size}/apps)
  endforeach()
endif()

# The Debian package. The mime, desktop and icon caches are refreshed by the triggers of
# shared-mime-info, desktop-file-utils and hicolor-icon-theme, so no maintainer scripts.
set(HAW_PACKAGE_MAINTAINER "Hush-And-Write developers <maintainers@hush-and-write.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "hush-and-write")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Hush-And-Write developers")
set(CPACK_PACKAGE_CONTACT "${HAW_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text editor that seals its text into passphrase-protected notes")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}_${PROJECT_VERSION}")

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HAW_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "editors")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# CPack puts the summary first and indents these lines; an empty line becomes " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Hush-And-Write is a small desktop editor that turns its text into a
passphrase-protected note, a block of plain ASCII that survives e-mail,
chat and any other place where text survives, and back again. It offers
AES-256-GCM, AES-256-CBC with HMAC-SHA256 and ChaCha20-Poly1305, with keys
from PBKDF2-HMAC-SHA256; a wrong phrase or an altered note is reported.

The package also holds haw, a command-line tool that seals and opens the
same notes in scripts and pipes.")
# dpkg-shlibdeps finds the versioned libraries the binaries link (libc6, libstdc++6, libssl3,
# libzxcvbn0, libqt6core6, libqt6gui6, libqt6widgets6); scripts/package checks they are all there. The
# platform plugins and Qt's own translations (for its dialogs in the user's language) are loaded
# at run time, so no linker sees that the editor needs them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")

include(CPack)
