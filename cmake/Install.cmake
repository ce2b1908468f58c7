# Installs the manual page and the bash completion beside the program, which
# src/app installs, in the GNU layout:
#   bin/rigprint
#   share/man/man1/rigprint.1.gz
#   share/bash-completion/completions/rigprint
include(GNUInstallDirs)

# The manual page goes in compressed, as Debian policy wants it (and man
# reads it so everywhere): gzip -9n, so that no name or time stamp makes two
# builds differ. Without gzip it goes in as it is.
find_program(RIGPRINT_GZIP gzip)
if(RIGPRINT_GZIP)
  set(rigprint_manpage ${PROJECT_BINARY_DIR}/rigprint.1.gz)
  add_custom_command(OUTPUT ${rigprint_manpage}
    COMMAND ${RIGPRINT_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/doc/rigprint.1
            > ${rigprint_manpage}
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/rigprint.1
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(rigprint_manpage ALL DEPENDS ${rigprint_manpage})
else()
  set(rigprint_manpage ${PROJECT_SOURCE_DIR}/doc/rigprint.1)
endif()
install(FILES ${rigprint_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
