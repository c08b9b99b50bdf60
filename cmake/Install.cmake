# Install layout and the Debian package (cpack -G DEB). Included last by the top-level list, so
# every target and the icon folder exported by resources/ are known here.
include(GNUInstallDirs)

# The AppStream component id; the desktop entry and the metainfo file carry it as their names.
set(HAW_APP_ID "io.github.hushandwrite.HushAndWrite")
set(HAW_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(HAW_METAINFO "${HAW_PACKAGING_DIR}/${HAW_APP_ID}.metainfo.xml")
set(HAW_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/hush-and-write")
set(HAW_PACKAGE_MAINTAINER "Hush-And-Write developers <maintainers@hush-and-write.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

# Debian wants man pages and changelogs compressed; -n keeps the name and time stamp out, so
# rebuilds give equal files. Sets <out_var> to what to install: the .gz, or without gzip the
# plain file.
find_program(HAW_GZIP gzip)
function(haw_gzip out_var target source)
  if(NOT HAW_GZIP)
    set(${out_var} "${source}" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(name "${source}" NAME)
  set(compressed "${CMAKE_BINARY_DIR}/compressed/${name}.gz")
  add_custom_command(
    OUTPUT "${compressed}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/compressed"
    COMMAND ${HAW_GZIP} -9 -n -c "${source}" > "${compressed}"
    DEPENDS "${source}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${compressed}")
  set(${out_var} "${compressed}" PARENT_SCOPE)
endfunction()

# CPACK_STRIP_FILES runs a plain strip, which keeps the compiler's .comment and the .note section
# that dh_strip removes from Debian's own packages.
function(haw_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(CMAKE_STRIP)
    set(file "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
    string(APPEND file "/$<TARGET_FILE_NAME:${target}>")
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                \"${file}\" COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endif()
endfunction()

if(TARGET haw)
  haw_install_program(haw)
  haw_gzip(haw_man haw_man "${CMAKE_SOURCE_DIR}/docs/haw.1")
  install(FILES "${haw_man}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # Shell completions, where each shell looks for those of packages.
  set(haw_completions "${HAW_PACKAGING_DIR}/completions")
  install(FILES "${haw_completions}/haw.bash"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME haw)
  install(FILES "${haw_completions}/_haw" DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES "${haw_completions}/haw.fish"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
endif()

# The machine-readable copyright file, with what is bundled from others and its licence: the one
# of the Debian source package, so both packages carry the same.
install(FILES "${CMAKE_SOURCE_DIR}/debian/copyright" DESTINATION ${HAW_DOC_DIR})

# The Debian changelog, made from the README's "Changes"; a native package ships it as
# changelog.gz.
set(haw_changelog "${CMAKE_BINARY_DIR}/doc/changelog")
add_custom_command(
  OUTPUT "${haw_changelog}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/doc"
  COMMAND ${CMAKE_COMMAND} "-DREADME=${CMAKE_SOURCE_DIR}/README.md" "-DMETAINFO=${HAW_METAINFO}"
          "-DVERSION=${PROJECT_VERSION}" -DPACKAGE=hush-and-write
          "-DMAINTAINER=${HAW_PACKAGE_MAINTAINER}" "-DOUTPUT=${haw_changelog}"
          -P "${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake"
  DEPENDS "${CMAKE_SOURCE_DIR}/README.md" "${HAW_METAINFO}"
          "${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake"
  COMMENT "Writing the Debian changelog from README.md"
  VERBATIM)
haw_gzip(haw_changelog_file haw_changelog "${haw_changelog}")
if(NOT HAW_GZIP)
  add_custom_target(haw_changelog ALL DEPENDS "${haw_changelog}")
endif()
install(FILES "${haw_changelog_file}" DESTINATION ${HAW_DOC_DIR})

# The offline page, built beforehand by scripts/web (npm packages, so not by this build). A package
# without it is a decision: cpack refuses to make one while HAW_PAGE is on and the page is missing.
option(HAW_PAGE "Install the offline page (HAW_WEB_PAGE); OFF leaves it out of install and package"
       ON)
set(HAW_WEB_PAGE "${CMAKE_SOURCE_DIR}/build/web/hush-and-write.html"
    CACHE FILEPATH "The offline page scripts/web builds")
set(HAW_PAGE_DIR "${CMAKE_INSTALL_DATADIR}/hush-and-write")
if(HAW_PAGE)
  if(NOT IS_ABSOLUTE "${HAW_WEB_PAGE}")
    message(FATAL_ERROR "HAW_WEB_PAGE='${HAW_WEB_PAGE}' is no file's path; to leave the offline "
                        "page out, configure with -DHAW_PAGE=OFF")
  endif()
  if(NOT EXISTS "${HAW_WEB_PAGE}")
    message(STATUS "The offline page ${HAW_WEB_PAGE} is not built yet: run scripts/web before "
                   "installing, or configure with -DHAW_PAGE=OFF to leave it out")
  endif()
  # Looked for at install time, so a page built after configuring is taken too. lintian takes the
  # page for documentation; its override says why it is not, and goes only with the page.
  set(haw_overrides "${HAW_PACKAGING_DIR}/hush-and-write.lintian-overrides")
  set(haw_overrides_dir "${CMAKE_INSTALL_DATADIR}/lintian/overrides")
  install(CODE "
    if(EXISTS \"${HAW_WEB_PAGE}\")
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${HAW_PAGE_DIR}\" TYPE FILE
           FILES \"${HAW_WEB_PAGE}\")
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${haw_overrides_dir}\" TYPE FILE
           RENAME hush-and-write FILES \"${haw_overrides}\")
    else()
      message(WARNING \"The offline page ${HAW_WEB_PAGE} is missing and not installed: run \"
                      \"scripts/web, or configure with -DHAW_PAGE=OFF to leave it out\")
    endif()")
endif()

if(TARGET HushAndWrite)
  haw_install_program(HushAndWrite)
  haw_gzip(haw_app_man haw_app_man "${CMAKE_SOURCE_DIR}/docs/HushAndWrite.1")
  install(FILES "${haw_app_man}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  install(FILES "${HAW_PACKAGING_DIR}/${HAW_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${HAW_METAINFO}"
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
# libutf8proc2, libwayland-client0, libqt6core6, libqt6gui6, libqt6widgets6); scripts/package checks they
# are all there. The platform plugins and Qt's own translations (for its dialogs in the user's
# language) are loaded at run time, so no linker sees that the editor needs them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# qt6-wayland: without it a Wayland desktop runs the editor through XWayland only.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, shared-mime-info, desktop-file-utils, hicolor-icon-theme")

# With the page wanted, a package that lacks it is refused before it is made: cpack runs this
# script on the staged files.
if(HAW_PAGE)
  set(haw_page_check "${CMAKE_BINARY_DIR}/CheckPackagePage.cmake")
  file(CONFIGURE OUTPUT "${haw_page_check}" @ONLY CONTENT [[
set(page "@CPACK_PACKAGING_INSTALL_PREFIX@/@HAW_PAGE_DIR@/hush-and-write.html")
set(page "${CPACK_TEMPORARY_DIRECTORY}${page}")
if(NOT EXISTS "${page}")
  message(FATAL_ERROR "The package would lack the offline page: @HAW_WEB_PAGE@ is missing. "
                      "Run scripts/web first, or configure with -DHAW_PAGE=OFF to build the "
                      "package without it.")
endif()
]])
  set(CPACK_PRE_BUILD_SCRIPTS "${haw_page_check}")
endif()

include(CPack)
