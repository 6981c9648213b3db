# faultblock_embed(TARGET NAMESPACE NAME FILE): compiles FILE's bytes into
# TARGET as `const std::string_view NAMESPACE::NAME`, which the sources that
# use it declare extern. The build configures again when FILE changes.
function(faultblock_embed target namespace name file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} content)
  string(FIND "${content}" ")embedded\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the end of the raw string it is embedded in")
  endif()
  set(out ${CMAKE_BINARY_DIR}/generated/embedded/${name}.cpp)
  file(WRITE ${out}.new "// Generated from ${file}: do not edit.\n#include <string_view>\n\nnamespace ${namespace} {\nextern const std::string_view ${name};\nconst std::string_view ${name} = R\"embedded(${content})embedded\";\n}  // namespace ${namespace}\n")
  configure_file(${out}.new ${out} COPYONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
