# The manual page and the --help text are made from README.md by
# tools/mangen, so that the keys and options are written down once.
set(FAULTBLOCK_MAN_PAGE ${CMAKE_BINARY_DIR}/generated/man/faultblock.1)
set(FAULTBLOCK_HELP_TEXT_SOURCE ${CMAKE_BINARY_DIR}/generated/shell/help_text.cpp)

# Adds the rule and builds the --help text into `target`; call it from the
# directory that adds the shell's sources.
function(faultblock_generate_manual target)
  add_custom_command(
    OUTPUT ${FAULTBLOCK_MAN_PAGE} ${FAULTBLOCK_HELP_TEXT_SOURCE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/man ${CMAKE_BINARY_DIR}/generated/shell
    COMMAND faultblock_mangen ${CMAKE_SOURCE_DIR}/README.md ${PROJECT_VERSION} ${FAULTBLOCK_RELEASE_MONTH}
            ${FAULTBLOCK_SUMMARY} ${FAULTBLOCK_MAN_PAGE} ${FAULTBLOCK_HELP_TEXT_SOURCE}
    DEPENDS faultblock_mangen ${CMAKE_SOURCE_DIR}/README.md
    COMMENT "Making the manual page and the --help text from README.md"
    VERBATIM)
  add_custom_target(faultblock_manual ALL DEPENDS ${FAULTBLOCK_MAN_PAGE} ${FAULTBLOCK_HELP_TEXT_SOURCE})
  add_dependencies(${target} faultblock_manual)
  target_sources(${target} PRIVATE ${FAULTBLOCK_HELP_TEXT_SOURCE})
endfunction()
