# What `cmake --install` puts in place beside the programs, and the Debian package made of it
# (`make package`, or `cpack -G DEB` in the build folder).

configure_file(${PROJECT_SOURCE_DIR}/res/kolvarin.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/com.example.kolvarin.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/com.example.kolvarin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants manual pages and the change log compressed at the highest level and without the
# name and time stamp gzip would otherwise record, so that every build gives the same bytes.
find_program(GZIP gzip REQUIRED)
function(kolvarin_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND sh -c "\"${GZIP}\" -9n <\"${source}\" >\"${output}\""
                     DEPENDS ${source} VERBATIM)
endfunction()

set(manpages)
foreach(page kolvarin.1 kolvarin-cli.1)
  kolvarin_gzip(${PROJECT_SOURCE_DIR}/doc/${page} ${PROJECT_BINARY_DIR}/man/${page}.gz)
  list(APPEND manpages ${PROJECT_BINARY_DIR}/man/${page}.gz)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog
               @ONLY)
kolvarin_gzip(${PROJECT_BINARY_DIR}/doc/changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_target(kolvarin_compressed_docs ALL DEPENDS ${manpages}
                                                       ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${manpages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Shell completion, where each shell looks for what packages bring.
install(FILES ${PROJECT_SOURCE_DIR}/completions/kolvarin-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kolvarin-cli)
install(FILES ${PROJECT_SOURCE_DIR}/completions/_kolvarin-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/completions/kolvarin-cli.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvarin)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kolvarin")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${KOLVARIN_COMPANY}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOLVARIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML compressor that makes web-page source files smaller")
# One string: its line breaks are the package's, and CPack turns a blank line into " .".
set(CPACK_PACKAGE_DESCRIPTION
"Kolvarin strips what a browser does not need from HTML, PHP, CSS, XML
and similar source files: markup comments, surplus spaces, line feeds,
tabs and carriage returns. Files are rewritten in place, and a table
shows every file's size before and after.

The package holds the desktop program kolvarin and the command-line
tool kolvarin-cli, which does the same for scripts and build pipelines.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "web")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${KOLVARIN_WEB}/")

# Run-time dependencies come from the libraries the binaries link (shlibdeps, appended by CPack),
# plus what the programs load at run time, which no link shows: list those here.
set(kolvarin_depends
    qt6-qpa-plugins # the window cannot open without a platform plugin
    fonts-urw-base35) # the face the windows draw their captions in
list(JOIN kolvarin_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n") # Qt's own texts in Polish
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
