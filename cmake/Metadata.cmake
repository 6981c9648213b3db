# What the desktop, the package and the manual say about the program, in one
# place. The application id names the desktop file, the icon and the
# AppStream metadata alike.
set(FAULTBLOCK_APP_ID "org.faultblock.faultblock")
set(FAULTBLOCK_SUMMARY "Learn geological faults with a block diagram you move with the keys")
# The address for reports and questions: the title screen, --version, --help,
# the package and the metainfo all give this one.
set(FAULTBLOCK_CONTACT "dev@faultblock.org")
set(FAULTBLOCK_MAINTAINER "faultblock developers <${FAULTBLOCK_CONTACT}>")
# The project's web site. Empty while it has none: the package and the
# metainfo then leave out the fields that need it (Homepage, the homepage and
# screenshot URLs); `make deb FAULTBLOCK_HOMEPAGE=https://...` fills them.
set(FAULTBLOCK_HOMEPAGE "" CACHE STRING "The project's web site, for the package and the metainfo (none if empty)")
string(REGEX REPLACE "/+$" "" FAULTBLOCK_HOMEPAGE_BASE "${FAULTBLOCK_HOMEPAGE}")
set(FAULTBLOCK_COPYRIGHT "Copyright (C) 2026 faultblock developers")
set(FAULTBLOCK_LICENSE "MIT")
# The release the version above is: ISO date for AppStream, RFC 2822 for the
# Debian changelog, month and year for the manual page.
set(FAULTBLOCK_RELEASE_DATE "2026-12-22")
set(FAULTBLOCK_RELEASE_DATE_RFC2822 "Tue, 22 Dec 2026 12:00:00 +0000")
set(FAULTBLOCK_RELEASE_MONTH "December 2026")

include(GNUInstallDirs)
set(FAULTBLOCK_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/faultblock)
# The data directory as configured, and as seen from the installed program's
# directory: an installation moved as a whole (DESTDIR, an unpacked package)
# still finds its data there.
set(FAULTBLOCK_FULL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/faultblock)
file(RELATIVE_PATH FAULTBLOCK_DATA_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${FAULTBLOCK_FULL_DATA_DIR})

# The metainfo's fields that need the web site: its address, and the
# README's screenshot (docs/screenshot.png) found under it.
set(FAULTBLOCK_METAINFO_URLS "")
if(FAULTBLOCK_HOMEPAGE_BASE)
  string(CONCAT FAULTBLOCK_METAINFO_URLS
    "  <url type=\"homepage\">${FAULTBLOCK_HOMEPAGE_BASE}</url>\n"
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>A normal fault at 60°, with the names of the blocks and the fault plane seen square on</caption>\n"
    "      <image type=\"source\" width=\"640\" height=\"480\">${FAULTBLOCK_HOMEPAGE_BASE}/docs/screenshot.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()

configure_file(${CMAKE_SOURCE_DIR}/src/base/metadata.hpp.in ${CMAKE_BINARY_DIR}/generated/base/metadata.hpp @ONLY)
