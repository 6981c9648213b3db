# The install layout (GNUInstallDirs under CMAKE_INSTALL_PREFIX; `cmake
# --install` honours DESTDIR), and `uninstall`, which removes what the last
# install wrote.
option(FAULTBLOCK_DEB "Lay out the documentation as a Debian package wants it" OFF)

set(faultblock_generated ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/packaging/faultblock.desktop.in
               ${faultblock_generated}/desktop/${FAULTBLOCK_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in
               ${faultblock_generated}/desktop/${FAULTBLOCK_APP_ID}.metainfo.xml @ONLY)

install(TARGETS faultblock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${FAULTBLOCK_HELP_FILES} DESTINATION ${FAULTBLOCK_DATA_SUBDIR})
install(FILES ${CMAKE_BINARY_DIR}/src/shell/earthquakes.txt DESTINATION ${FAULTBLOCK_DATA_SUBDIR})
install(FILES ${faultblock_generated}/desktop/${FAULTBLOCK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${faultblock_generated}/desktop/${FAULTBLOCK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(FAULTBLOCK_ICONS)
  foreach(size IN LISTS FAULTBLOCK_ICON_SIZES)
    install(FILES ${FAULTBLOCK_ICON_DIR}/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${FAULTBLOCK_APP_ID}.png)
  endforeach()
endif()

if(FAULTBLOCK_DEB)
  # Compressed manual page and changelog, and the copyright file in place of
  # the licence.
  configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${faultblock_generated}/deb/changelog @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${faultblock_generated}/deb/copyright @ONLY)
  set(faultblock_gzipped ${faultblock_generated}/deb/faultblock.1.gz ${faultblock_generated}/deb/changelog.gz)
  add_custom_command(
    OUTPUT ${faultblock_gzipped}
    COMMAND gzip -9nc ${FAULTBLOCK_MAN_PAGE} > ${faultblock_generated}/deb/faultblock.1.gz
    COMMAND gzip -9nc ${faultblock_generated}/deb/changelog > ${faultblock_generated}/deb/changelog.gz
    DEPENDS ${FAULTBLOCK_MAN_PAGE} ${faultblock_generated}/deb/changelog faultblock_manual
    COMMENT "Compressing the manual page and the changelog")
  add_custom_target(faultblock_deb_docs ALL DEPENDS ${faultblock_gzipped})
  install(FILES ${faultblock_generated}/deb/faultblock.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${faultblock_generated}/deb/changelog.gz ${faultblock_generated}/deb/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${FAULTBLOCK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)
