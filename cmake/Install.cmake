# `cmake --install` and the Debian package: the program in games/, its data in share/gloamvale/Data, where the program
# looks when there is no Data/ beside it, a desktop entry with the program's icon and the software centres' metainfo,
# the manual page and, in share/doc/gloamvale, the copyright notice and the changelog. Both install the same files;
# the package strips the program.
include(GNUInstallDirs)
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "The program finds its data in share/gloamvale; keep CMAKE_INSTALL_DATADIR at share")
endif()
# Beside share/, as the program's data lookup expects.
set(GLOAMVALE_INSTALL_GAMESDIR games)
set(GLOAMVALE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/gloamvale)
set(GLOAMVALE_MAINTAINER "Gloamvale's developers <developers@gloamvale.invalid>"
    CACHE STRING "The package's Maintainer and the changelog's signature, as \"Name <address>\"")

install(TARGETS gloamvale RUNTIME DESTINATION ${GLOAMVALE_INSTALL_GAMESDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/Data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gloamvale/Data)

# The menu starts the program by its full path, which is known only once the prefix is: a desktop session's PATH
# need not hold a games folder.
install(CODE "
  set(PROJECT_DESCRIPTION \"${PROJECT_DESCRIPTION}\")
  set(GLOAMVALE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${GLOAMVALE_INSTALL_GAMESDIR}/gloamvale\")
  configure_file(\"${PROJECT_SOURCE_DIR}/cmake/gloamvale.desktop.in\"
                 \"${PROJECT_BINARY_DIR}/generated/desktop/gloamvale.desktop\" @ONLY)
  file(INSTALL \"${PROJECT_BINARY_DIR}/generated/desktop/gloamvale.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")

# Software centres fetch the screenshots from the web: this is where the pictures of docs/screenshots are published.
set(GLOAMVALE_SCREENSHOT_URL "https://example.org/gloamvale/screenshots"
    CACHE STRING "Web address of the folder that holds the pictures of docs/screenshots")
set(GLOAMVALE_APPSTREAM_ID io.gloamvale.gloamvale)
set(GLOAMVALE_METAINFO ${PROJECT_BINARY_DIR}/generated/${GLOAMVALE_APPSTREAM_ID}.metainfo.xml)
configure_file(cmake/gloamvale.metainfo.xml.in ${GLOAMVALE_METAINFO} @ONLY)
install(FILES ${GLOAMVALE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/Data/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME gloamvale.png)

# The newest entry of the changelog names this version, so that a new version cannot ship the old one's notes.
file(STRINGS cmake/changelog.in newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^gloamvale \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "The first entry of cmake/changelog.in is \"${newest_entry}\"; add one for ${PROJECT_VERSION}")
endif()
configure_file(cmake/changelog.in generated/doc/changelog @ONLY)
# Compressed as Debian's tools compress documentation: at the best level, and without a name or a time inside.
set(compressed)
foreach(document doc/changelog:${PROJECT_BINARY_DIR}/generated/doc/changelog
                 man/gloamvale.6:${PROJECT_SOURCE_DIR}/docs/gloamvale.6)
  string(REGEX REPLACE ":.*" "" name ${document})
  string(REGEX REPLACE "^[^:]*:" "" source ${document})
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/generated/${name}.gz
    COMMAND gzip -9 --no-name --to-stdout ${source} > ${PROJECT_BINARY_DIR}/generated/${name}.gz
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  list(APPEND compressed ${PROJECT_BINARY_DIR}/generated/${name}.gz)
endforeach()
add_custom_target(documents ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/generated/man/gloamvale.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/generated/doc/changelog.gz cmake/copyright DESTINATION ${GLOAMVALE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gloamvale)
set(CPACK_PACKAGE_CONTACT "${GLOAMVALE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "village-management game at the edge of an old forest")
# Debian's tools show its lines as they stand, and want each shorter than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Lay roads and build shops and inns; adventurers come, spend their gold,
settle, fight the monsters beyond the fence and clear the dungeons. Fifteen
years to make the village famous.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the GL and EGL drivers, and the font. On X11 the window library opens its
# OpenGL ES context through libGL.so.1 (libgl1), which a desktop without the development packages may lack.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libegl-mesa0, libgl1-mesa-dri, fonts-vlgothic")
include(CPack)
