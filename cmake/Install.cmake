# `cmake --install` and the Debian package: the program in bin/, its data in share/gloamvale/Data, where the program
# looks when there is no Data/ beside it, and a desktop entry with the program's icon and the software centres' metainfo.
include(GNUInstallDirs)
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "The program finds its data in share/gloamvale; keep CMAKE_INSTALL_DATADIR at share")
endif()

install(TARGETS gloamvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/Data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gloamvale/Data)
configure_file(cmake/gloamvale.desktop.in generated/gloamvale.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/generated/gloamvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Software centres fetch the screenshots from the web: this is where the pictures of docs/screenshots are published.
set(GLOAMVALE_SCREENSHOT_URL "https://example.org/gloamvale/screenshots"
    CACHE STRING "Web address of the folder that holds the pictures of docs/screenshots")
set(GLOAMVALE_APPSTREAM_ID io.gloamvale.gloamvale)
set(GLOAMVALE_METAINFO ${PROJECT_BINARY_DIR}/generated/${GLOAMVALE_APPSTREAM_ID}.metainfo.xml)
configure_file(cmake/gloamvale.metainfo.xml.in ${GLOAMVALE_METAINFO} @ONLY)
install(FILES ${GLOAMVALE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/Data/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME gloamvale.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gloamvale)
set(CPACK_PACKAGE_CONTACT "Gloamvale's developers <gloamvale@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION} at the edge of an old forest")
set(CPACK_PACKAGE_DESCRIPTION
    "Lay roads and build shops and inns; adventurers come, spend their gold, settle, fight the monsters beyond the fence and clear the dungeons. Fifteen years to make the village famous.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the GL and EGL drivers, and the font. On X11 the window library opens its
# OpenGL ES context through libGL.so.1 (libgl1), which a desktop without the development packages may lack.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libegl-mesa0, libgl1-mesa-dri, fonts-vlgothic")
include(CPack)
