# What `cmake --install` puts in place beside the programs, and the Debian package made of it
# (`make package`, or `cpack -G DEB` in the build folder).

configure_file(${PROJECT_SOURCE_DIR}/res/kolvarin.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/com.example.kolvarin.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/com.example.kolvarin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/doc/kolvarin.1 ${PROJECT_SOURCE_DIR}/doc/kolvarin-cli.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kolvarin")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${KOLVARIN_COMPANY}")
set(CPACK_PACKAGE_CONTACT "${KOLVARIN_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "makes web-page source files smaller")
set(CPACK_PACKAGE_DESCRIPTION
    "Kolvarin strips what a browser does not need from HTML, PHP, CSS, XML and similar\n"
    "source files: markup comments, surplus spaces, line feeds, tabs and carriage returns.\n"
    "A desktop program and the command-line tool kolvarin-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${KOLVARIN_WEB}/")
# Run-time dependencies come from the libraries the binaries link, not from a hand-kept list;
# only the face the windows draw their captions in is named, as nothing links it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
