# The two header-only libraries rigtool is built with, CLI11 (the command
# line) and nlohmann/json (JSON), as the targets CLI11::CLI11 and
# nlohmann_json::nlohmann_json. Natively they come from the distribution's
# CMake config files (Debian: libcli11-dev, nlohmann-json3-dev). A cross
# build must not put the build machine's /usr/include on the cross
# compiler's path, so it copies just those two header trees into the build
# folder and points an interface target at the copy.
#
# Sets RIGPRINT_HAVE_RIGTOOL_LIBRARIES when both were found.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(CLI11 CONFIG QUIET)
  find_package(nlohmann_json CONFIG QUIET)
else()
  set(RIGPRINT_HOST_INCLUDE /usr/include CACHE PATH
      "Where the build machine keeps the CLI and nlohmann header trees")
  set(rigtool_headers ${CMAKE_BINARY_DIR}/rigtool-headers)
  foreach(tree CLI nlohmann)
    if(EXISTS ${RIGPRINT_HOST_INCLUDE}/${tree})
      file(COPY ${RIGPRINT_HOST_INCLUDE}/${tree} DESTINATION ${rigtool_headers})
    endif()
  endforeach()
  if(EXISTS ${rigtool_headers}/CLI/CLI.hpp)
    add_library(CLI11::CLI11 INTERFACE IMPORTED)
    set_target_properties(CLI11::CLI11 PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES ${rigtool_headers})
    set(CLI11_FOUND TRUE)
  endif()
  if(EXISTS ${rigtool_headers}/nlohmann/json.hpp)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES ${rigtool_headers})
    set(nlohmann_json_FOUND TRUE)
  endif()
endif()

if(CLI11_FOUND AND nlohmann_json_FOUND)
  set(RIGPRINT_HAVE_RIGTOOL_LIBRARIES TRUE)
else()
  set(RIGPRINT_HAVE_RIGTOOL_LIBRARIES FALSE)
endif()
