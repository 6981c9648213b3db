# The Debian package, built by CPack from the install rules (`make deb`
# configures a build of its own with the prefix /usr and FAULTBLOCK_DEB on).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME faultblock)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FAULTBLOCK_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # faultblock_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FAULTBLOCK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The triplex title font is read at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS hershey-fonts-data)
# The first line is the synopsis, the rest the extended description (CPack
# indents it and marks the empty line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "geological fault trainer with a block diagram
faultblock is a keyboard-driven program for learning geological faults. It
shows a block diagram of two rock blocks split by a fault plane whose dip
you set. You then move the hanging wall along the strike and along the dip,
and the program measures the rake of the net slip and names the fault you
made: dip slip, strike slip or diagonal slip; normal, reverse, right slip or
left slip. Help pages explain each kind of fault.

The screen is drawn in 640x480 pixels and 16 colours in a window. A headless
mode plays key scripts and writes pictures and traces, for lessons and
tests.")
include(CPack)
