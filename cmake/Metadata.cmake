# What the desktop, the package and the manual say about the program, in one
# place. The application id names the desktop file, the icon and the
# AppStream metadata alike.
set(FAULTBLOCK_APP_ID "org.faultblock.faultblock")
set(FAULTBLOCK_SUMMARY "Learn geological faults with a block diagram you move with the keys")
set(FAULTBLOCK_MAINTAINER "faultblock developers <dev@faultblock.org>")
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
