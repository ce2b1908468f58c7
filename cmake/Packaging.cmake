# A Debian package of the installed files. In the build folder, after the
# build:
#   cpack -G DEB
# makes rigprint_<version>_<arch>.deb with everything cmake --install puts
# under the prefix, installed under /usr.
set(RIGPRINT_PACKAGE_MAINTAINER "rigprint developers" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME rigprint)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "print NASCAR and IndyCar car setup files as pit sheets")
set(CPACK_PACKAGE_DESCRIPTION
    "rigprint prints the car setup files (.STG) of the NASCAR and IndyCar
racing simulations as framed text reports, and lists the tracks and
setups of an installation.")
if(RIGPRINT_BUILD_RIGTOOL)
  string(APPEND CPACK_PACKAGE_DESCRIPTION
    " rigtool writes the same setups as data,
an aligned table, JSON or CSV, for a spreadsheet or a script.")
endif()
set(CPACK_PACKAGE_CONTACT ${RIGPRINT_PACKAGE_MAINTAINER})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links against, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
