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
# The web page's site, which --scorm packages (and which can be served as it
# is), from the web build when one is named (make deb names it).
set(FAULTBLOCK_WEB_SITE "" CACHE PATH "The web build's site to install into share/faultblock/web")
if(FAULTBLOCK_WEB_SITE)
  install(DIRECTORY ${FAULTBLOCK_WEB_SITE}/ DESTINATION ${FAULTBLOCK_DATA_SUBDIR}/web)
endif()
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
  install(FILES ${FAULTBLOCK_ICON_DIR}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${FAULTBLOCK_APP_ID}.svg)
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
  # The README and the developer notes compressed, as Debian keeps its
  # documentation; the screenshot beside them where the README finds it.
  set(faultblock_docs ${faultblock_generated}/deb/README.md.gz ${faultblock_generated}/deb/DEVELOPING.md.gz)
  add_custom_command(
    OUTPUT ${faultblock_docs}
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/README.md > ${faultblock_generated}/deb/README.md.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/docs/DEVELOPING.md > ${faultblock_generated}/deb/DEVELOPING.md.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/DEVELOPING.md
    COMMENT "Compressing the README and the developer notes")
  add_custom_target(faultblock_deb_readme ALL DEPENDS ${faultblock_docs})
  install(FILES ${faultblock_generated}/deb/README.md.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${faultblock_generated}/deb/DEVELOPING.md.gz ${CMAKE_SOURCE_DIR}/docs/screenshot.png
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME faultblock)
  # The compiler's notes (.comment) say nothing the package needs, and
  # differ with the compiler's version.
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/faultblock\"
                                COMMAND_ERROR_IS_FATAL ANY)")
else()
  install(FILES ${FAULTBLOCK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/docs/DEVELOPING.md ${CMAKE_SOURCE_DIR}/docs/screenshot.png
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
endif()

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)
