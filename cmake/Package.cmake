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
if(FAULTBLOCK_HOMEPAGE_BASE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FAULTBLOCK_HOMEPAGE_BASE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The triplex title font is read at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS hershey-fonts-data)
# The first line is the synopsis, the rest the extended description (CPack
# indents it and marks the empty line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "geological fault trainer with a block diagram
faultblock teaches geological faults with a block diagram of two rock
blocks split by a fault plane. You set the dip of the plane, move the right
block along the strike and along the dip with the arrow keys, and the
program measures the rake of the net slip and names the fault you made:
dip slip, strike slip or diagonal slip; normal, reverse, right slip or left
slip.

The full description gives both parts of the slip, the rake, throw and
heave; two views show the fault plane seen square on and the stereonet with
the focal mechanism. Practice sets of ten tasks are checked as they are
answered, and their worksheets and answers can be printed. The program
speaks English, German, French and Spanish, help pages included.

It is used from the keyboard alone, in a window; the same program also
runs as a web page, and headless, playing key scripts into pictures and
traces.")
include(CPack)
