# A Debian package of the installed files. In the build folder, after the
# build:
#   cpack -G DEB
# makes rigprint_<version>_<arch>.deb with everything cmake --install puts
# under the prefix, installed under /usr. scripts/install-test checks it with
# lintian.
set(RIGPRINT_PACKAGE_CONTACT "RIGPRINT developers <rigprint@example.org>"
    CACHE STRING "The Maintainer field of the Debian package: Name <address>")

set(CPACK_PACKAGE_NAME rigprint)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "print NASCAR and IndyCar car setup files as pit sheets")
set(CPACK_PACKAGE_DESCRIPTION
    "rigprint prints the car setup files (.STG) of the NASCAR and IndyCar
racing simulations as framed text reports, and lists the tracks and
setups of an installation.
")
if(RIGPRINT_BUILD_RIGTOOL)
  # rigtool's subcommands, one line each: its name, then what it does. Each
  # subcommand that rigtool --help lists needs its line (install-test checks
  # that it has one).
  set(rigtool_subcommands
    "list     the tracks, or the setups of one track"
    "export   every value of the setups, as JSON or CSV"
    "diff     two setups compared field by field"
    "copy     a setup, or every setup of a track, into another track"
    "restore  a setup swapped with its backup, undoing a copy --force or a set"
    "set      new values written into a setup, or into every setup of a track"
    "import   setups made again from the records export wrote, JSON or CSV"
    "sheet    pit sheets to print, an HTML page per setup with the car drawn")
  string(APPEND CPACK_PACKAGE_DESCRIPTION "
rigtool handles the same setups from the command line: it writes them as
data (a table, JSON or CSV) for a spreadsheet or a script and brings such
data back as setups, compares them, copies them between tracks and changes
their values, and prints them as pit sheets. Its subcommands:
")
  foreach(line IN LISTS rigtool_subcommands)
    # Indented, so that the list is shown as it stands.
    string(APPEND CPACK_PACKAGE_DESCRIPTION "  ${line}\n")
  endforeach()
endif()
set(CPACK_PACKAGE_CONTACT ${RIGPRINT_PACKAGE_CONTACT})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the program links against, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
