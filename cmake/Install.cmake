# What `cmake --install` puts where a Linux desktop looks for it: the program,
# its desktop entry, its icon in the hicolor theme, its AppStream metainfo and
# the thumbnailer entry through which file managers show the icons of
# programs, libraries and icon files.
include(GNUInstallDirs)

set(TOLVARO_APP_ID io.github.tolvaro.Tolvaro)
# The day this version was released; the metainfo's release entry carries it.
set(TOLVARO_RELEASE_DATE 2026-12-23)

install(TARGETS tolvaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/data/${TOLVARO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${CMAKE_SOURCE_DIR}/data/${TOLVARO_APP_ID}.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)

configure_file(${CMAKE_SOURCE_DIR}/data/${TOLVARO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${TOLVARO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${TOLVARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The SVG is the drawing; the PNGs are rendered from it and committed, so the
# build needs no renderer (rsvg-convert -w N -h N remakes one).
set(TOLVARO_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/${TOLVARO_APP_ID}.svg
        DESTINATION ${TOLVARO_ICON_DIR}/scalable/apps)
set(TOLVARO_ICON_SIZES 16 32 48 64 128 256)
foreach(size IN LISTS TOLVARO_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/${TOLVARO_APP_ID}-${size}.png
          DESTINATION ${TOLVARO_ICON_DIR}/${size}x${size}/apps
          RENAME ${TOLVARO_APP_ID}.png)
endforeach()

# The installed program, tried from a staging folder: the files' places, the
# desktop entry and metainfo checked by Debian's validators, and the program
# started under Xvfb, where its temporary pages must go to the user's folder.
add_test(NAME install/staged
         COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/with-xvfb.sh bash
                 ${CMAKE_SOURCE_DIR}/tests/install/test_staged.sh
                 ${CMAKE_BINARY_DIR} ${TOLVARO_APP_ID} ${TOLVARO_ICON_SIZES})
set_tests_properties(install/staged PROPERTIES LABELS "${TOLVARO_X11_LABELS};install" TIMEOUT 180
                     RESOURCE_LOCK tolvaro-install
                     ENVIRONMENT "${TOLVARO_TEST_ENV}")
