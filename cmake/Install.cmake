# Installs the manual page and the bash completion beside the program, which
# src/app installs, in the GNU layout:
#   bin/rigprint
#   share/man/man1/rigprint.1
#   share/bash-completion/completions/rigprint
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/doc/rigprint.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/completion/rigprint
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The completion and the manual page are checked against the program: the
# completion must pick the track that rigprint picks, and the page's examples
# must show what rigprint prints. Both need bash; the page needs groff.
if(RIGPRINT_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
  find_program(RIGPRINT_BASH bash)
  if(RIGPRINT_BASH)
    add_test(NAME completion
      COMMAND ${RIGPRINT_BASH} ${PROJECT_SOURCE_DIR}/tests/completion_test.sh
              ${PROJECT_SOURCE_DIR}/completion/rigprint $<TARGET_FILE:rigprint>)
    add_test(NAME manpage
      COMMAND ${RIGPRINT_BASH} ${PROJECT_SOURCE_DIR}/tests/manpage_test.sh
              ${PROJECT_SOURCE_DIR}/doc/rigprint.1 $<TARGET_FILE:rigprint>
              ${PROJECT_SOURCE_DIR}/examples)
    set_tests_properties(manpage PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endif()
