# rigprint_add_test(NAME SOURCES file... LIBS lib...)
# Builds a GoogleTest executable and registers its tests with CTest. Every
# test links the shared test support (src/testing).
function(rigprint_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # The host layer's test seams open (src/host/host_testing.h).
  set_target_properties(${name} PROPERTIES RIGPRINT_TEST_SEAMS ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} rigprint_testing GTest::gtest GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    # Listing the tests runs the program through the emulator: do it when
    # ctest runs rather than after every link.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
