# Install rules for the program and its desktop entry, and a Debian package from them.
if(NOT REKURSION_GUI)
    return()
endif()

include(GNUInstallDirs)

install(TARGETS Rekursion RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# StartupWMClass in the entry is the window's WM_CLASS, the application name "Rekursion".
install(FILES ${PROJECT_SOURCE_DIR}/resources/rekursion.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 16 32 48 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME rekursion.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rekursion)
set(CPACK_PACKAGE_VENDOR "Übungen Rekursion")
set(CPACK_PACKAGE_CONTACT "Übungen Rekursion maintainers <maintainers@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Übungen Rekursion: recursive and iterative exercises compared")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Library dependencies come from dpkg-shlibdeps; Qt's X11 platform plugin is loaded at run
# time, so no library of the executable names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
