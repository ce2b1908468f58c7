# Installs the manual pages and the bash completions beside the programs,
# which src/app and src/rigtool install, in the GNU layout:
#   bin/rigprint, bin/rigtool
#   share/man/man1/rigprint.1.gz, share/man/man1/rigtool.1.gz
#   share/bash-completion/completions/rigprint, .../rigtool
# rigtool's files come only where rigtool is built; its completion uses
# rigprint's helpers and so is installed beside it.
include(GNUInstallDirs)

# The manual page goes in compressed, as Debian policy wants it (and man
# reads it so everywhere): gzip -9n, so that no name or time stamp makes two
# builds differ. Without gzip it goes in as it is.
find_program(RIGPRINT_GZIP gzip)
set(rigprint_programs rigprint)
if(RIGPRINT_BUILD_RIGTOOL)
  list(APPEND rigprint_programs rigtool)
endif()
foreach(program ${rigprint_programs})
  if(RIGPRINT_GZIP)
    set(manpage ${PROJECT_BINARY_DIR}/${program}.1.gz)
    add_custom_command(OUTPUT ${manpage}
      COMMAND ${RIGPRINT_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/doc/${program}.1
              > ${manpage}
      DEPENDS ${PROJECT_SOURCE_DIR}/doc/${program}.1
      COMMENT "Compressing the manual page of ${program}"
      VERBATIM)
    add_custom_target(${program}_manpage ALL DEPENDS ${manpage})
  else()
    set(manpage ${PROJECT_SOURCE_DIR}/doc/${program}.1)
  endif()
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/${program}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endforeach()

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
    if(RIGPRINT_BUILD_RIGTOOL)
      add_test(NAME rigtool_completion
        COMMAND ${RIGPRINT_BASH}
                ${PROJECT_SOURCE_DIR}/tests/rigtool_completion_test.sh
                ${PROJECT_SOURCE_DIR}/completion/rigtool $<TARGET_FILE:rigtool>)
      add_test(NAME rigtool_manpage
        COMMAND ${RIGPRINT_BASH} ${PROJECT_SOURCE_DIR}/tests/rigtool_manpage_test.sh
                ${PROJECT_SOURCE_DIR}/doc/rigtool.1 $<TARGET_FILE:rigtool>
                ${PROJECT_SOURCE_DIR}/examples)
      set_tests_properties(rigtool_manpage PROPERTIES SKIP_RETURN_CODE 77)
    endif()
  endif()
endif()
