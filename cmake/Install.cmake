# Installs the manual pages, the bash completions and the package's
# documentation beside the programs, which src/app and src/rigtool install,
# in the GNU layout:
#   bin/rigprint, bin/rigtool
#   share/man/man1/rigprint.1.gz, share/man/man1/rigtool.1.gz
#   share/bash-completion/completions/rigprint, .../rigtool
#   share/doc/rigprint/changelog.gz, share/doc/rigprint/copyright
#   share/rigtool/rigtool-export.schema.json
# rigtool's files come only where rigtool is built; its completion uses
# rigprint's helpers and so is installed beside it.
include(GNUInstallDirs)

# The manual pages and the changelog go in compressed, as Debian policy wants
# them (and man reads pages so everywhere): gzip -9n, so that no name or time
# stamp makes two builds differ. Without gzip they go in as they are.
find_program(RIGPRINT_GZIP gzip)

# rigprint_install_compressed(SOURCE NAME DESTINATION): installs SOURCE into
# DESTINATION as NAME.gz, compressed at build time by the target
# ${NAME}_compressed; as NAME, uncompressed, without gzip.
function(rigprint_install_compressed source name destination)
  if(RIGPRINT_GZIP)
    set(compressed ${PROJECT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${RIGPRINT_GZIP} -9n -c ${source} > ${compressed}
      DEPENDS ${source}
      COMMENT "Compressing ${name}"
      VERBATIM)
    add_custom_target(${name}_compressed ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()

set(rigprint_programs rigprint)
if(RIGPRINT_BUILD_RIGTOOL)
  list(APPEND rigprint_programs rigtool)
endif()
foreach(program ${rigprint_programs})
  rigprint_install_compressed(${PROJECT_SOURCE_DIR}/doc/${program}.1
    ${program}.1 ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/${program}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endforeach()

# The JSON Schema of rigtool export's JSON, in rigtool's data folder, for
# editors and validators of exported setups.
if(RIGPRINT_BUILD_RIGTOOL)
  install(FILES ${PROJECT_SOURCE_DIR}/doc/rigtool-export.schema.json
          DESTINATION ${CMAKE_INSTALL_DATADIR}/rigtool)
endif()

# The package's history (in Debian's changelog format) and its copyright
# notices (in Debian's machine-readable format), where Debian keeps them.
rigprint_install_compressed(${PROJECT_SOURCE_DIR}/doc/changelog changelog
  ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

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

# rigtool export's JSON, over a tree of varied setups, validated against its
# schema by a validator made for JSON Schema: Debian's python3-jsonschema,
# run with Debian's own Python. Skipped where the validator is absent.
if(RIGPRINT_BUILD_TESTS AND RIGPRINT_BUILD_RIGTOOL AND NOT CMAKE_CROSSCOMPILING
   AND NOT WIN32)
  set(schema_test ${PROJECT_SOURCE_DIR}/tests/rigtool_export_schema_test.py)
  if(EXISTS /usr/bin/python3)
    add_test(NAME rigtool_export_schema
      COMMAND /usr/bin/python3 ${schema_test}
              ${PROJECT_SOURCE_DIR}/doc/rigtool-export.schema.json
              $<TARGET_FILE:rigtool>)
  else()
    add_test(NAME rigtool_export_schema
      COMMAND ${CMAKE_COMMAND} -E echo
              "skipped: no /usr/bin/python3, so no JSON Schema validator")
    set_tests_properties(rigtool_export_schema PROPERTIES
      SKIP_REGULAR_EXPRESSION "skipped: ")
  endif()
  set_tests_properties(rigtool_export_schema PROPERTIES SKIP_RETURN_CODE 77)
endif()

# rigtool sheet's HTML printed to PDF by headless Chromium
# (scripts/print-html) and the pages read back with poppler-utils, under
# Debian's own Python; page 1 is left in the build folder as
# rigtool-sheet.png. Skipped where Chromium or poppler-utils is absent.
if(RIGPRINT_BUILD_TESTS AND RIGPRINT_BUILD_RIGTOOL AND NOT CMAKE_CROSSCOMPILING
   AND NOT WIN32)
  set(sheet_print_test ${PROJECT_SOURCE_DIR}/tests/rigtool_sheet_print_test.py)
  if(EXISTS /usr/bin/python3)
    add_test(NAME rigtool_sheet_print
      COMMAND /usr/bin/python3 ${sheet_print_test}
              ${PROJECT_SOURCE_DIR}/scripts/print-html $<TARGET_FILE:rigtool>
              ${PROJECT_BINARY_DIR})
  else()
    add_test(NAME rigtool_sheet_print
      COMMAND ${CMAKE_COMMAND} -E echo
              "skipped: no /usr/bin/python3 to read the printed sheets")
    set_tests_properties(rigtool_sheet_print PROPERTIES
      SKIP_REGULAR_EXPRESSION "skipped: ")
  endif()
  set_tests_properties(rigtool_sheet_print PROPERTIES SKIP_RETURN_CODE 77)
endif()
