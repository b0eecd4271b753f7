# A Debian package of the installed files: `cpack -G DEB` in a build folder
# (a Release build; see the README).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tolvaro developers")
set(CPACK_PACKAGE_CONTACT "The Tolvaro developers <tolvaro@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small utilities for people who write web pages by hand")
# The long description, in lines as dpkg shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tolvaro gathers small tools for hand-written web pages in one tabbed\n"
       "window: colour pickers (a 24-bit colour editor, the HTML colour names,\n"
       "the browser-safe palettes, a screen pixel picker), a map of the HTML\n"
       "special characters, text coloured letter by letter as HTML, and image\n"
       "tools (dimensions, BMP and JPEG conversion, an image viewing page,\n"
       "thumbnails).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tolvaro_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the program links (Qt, libjpeg, ...).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its X11 platform plugin at run time, so no linker sees it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)

# The package built and read back (needs dpkg-dev for dpkg-shlibdeps).
add_test(NAME install/package
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/test_package.sh ${CMAKE_BINARY_DIR}
                 ${PROJECT_VERSION} ${TOLVARO_APP_ID})
# Both install tests install from the same build folder: one at a time.
set_tests_properties(install/package PROPERTIES LABELS install TIMEOUT 300
                     RESOURCE_LOCK tolvaro-install)
