# Install rules for the program, its desktop metadata and documentation, and a Debian package
# from them.
if(NOT REKURSION_GUI)
    return()
endif()

include(GNUInstallDirs)

set(rekursion_docdir ${CMAKE_INSTALL_DATADIR}/doc/rekursion)

install(TARGETS Rekursion RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The command in lower case too, as commands are usually typed; its manual page is the same.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/links)
file(CREATE_LINK Rekursion ${CMAKE_BINARY_DIR}/links/rekursion SYMBOLIC)
file(CREATE_LINK Rekursion.1.gz ${CMAKE_BINARY_DIR}/links/rekursion.1.gz SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/links/rekursion DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/links/rekursion.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The entry is named after the AppStream id, as the metainfo's launchable and the application's
# desktop file name give it. StartupWMClass is the window's WM_CLASS, the application name.
install(FILES ${PROJECT_SOURCE_DIR}/resources/${REKURSION_APPSTREAM_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${REKURSION_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 16 32 48 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME rekursion.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/rekursion.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page carries the executable's name; it and the changelog are installed
# compressed, as Debian expects.
function(rekursion_compress source target)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
        COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${source} > ${CMAKE_BINARY_DIR}/doc/${target}
        DEPENDS ${PROJECT_SOURCE_DIR}/${source}
        VERBATIM)
endfunction()
rekursion_compress(resources/rekursion.1 Rekursion.1.gz)
rekursion_compress(packaging/changelog changelog.gz)
add_custom_target(rekursion_docs ALL
    DEPENDS ${CMAKE_BINARY_DIR}/doc/Rekursion.1.gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/Rekursion.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${rekursion_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rekursion)
set(CPACK_PACKAGE_VENDOR "Übungen Rekursion")
set(CPACK_PACKAGE_CONTACT
    "Seed 78f22162 maintainers <maintainers@users.noreply.c-seed-78f22162.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Übungen Rekursion: recursive and iterative exercises compared")
# Read here, since CPack escapes a description file for XML.
file(READ ${PROJECT_SOURCE_DIR}/packaging/description CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The executable ships stripped; its debug information goes into the -dbgsym package.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebugPackage.cmake)
# Library dependencies come from dpkg-shlibdeps. Qt's X11 and Wayland platform plugins are
# loaded at run time, so no library of the executable names them; a session with Wayland only
# needs the Wayland one to show the window at all. Without the translations the question's
# buttons stay English under German settings. Qt SVG writes the "Ablauf" window's pictures as
# SVG; it is named here too, since the linker leaves it out of an executable that calls none of it.
# Qt Print Support, which writes the worksheet as PDF and prints it, is named as well: its CUPS
# plugin, loaded at run time, finds the printers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n, libqt6svg6, libqt6printsupport6")
include(CPack)
