# The languages the program and its web page speak, English first (the
# sources' own). One line a language: its code, its name in itself (the
# page's language menu) and, for a translation, the title of its help pages.
# A new language is a line here, its catalogue po/CODE.po and its help pages
# assets/help/tectoblk.CODE.txt; the build makes the rest from this list:
# the program's lang::Language and codes (src/lang), its built-in catalogues,
# the compiled help files and the page's texts.
#
# Included by src/lang, the first of the build to need it, and by assets. The
# lists are cached, so that every directory after src/lang sees them.
set(FAULTBLOCK_LANGUAGES "" CACHE INTERNAL "The languages' codes, English first")
set(FAULTBLOCK_TRANSLATIONS "" CACHE INTERNAL "The languages' codes but English")

function(faultblock_language code name)
  if(NOT code MATCHES "^[a-z][a-z]$")
    message(FATAL_ERROR "cmake/Languages.cmake: ${code} is no two-letter language code")
  endif()
  set(FAULTBLOCK_LANGUAGES ${FAULTBLOCK_LANGUAGES} ${code} CACHE INTERNAL "The languages' codes, English first")
  set(FAULTBLOCK_LANGUAGE_NAME_${code} "${name}" CACHE INTERNAL "The language's name in itself")
  if(NOT code STREQUAL "en")
    set(FAULTBLOCK_TRANSLATIONS ${FAULTBLOCK_TRANSLATIONS} ${code} CACHE INTERNAL "The languages' codes but English")
    set(FAULTBLOCK_HELP_TITLE_${code} "${ARGV2}" CACHE INTERNAL "The title of the language's help pages")
  endif()
endfunction()

#                   code name      title of its help pages
faultblock_language(en   English)
faultblock_language(de   Deutsch   "faultblock: Hilfeseiten")
faultblock_language(fr   Français  "faultblock : pages d'aide")
faultblock_language(es   Español   "faultblock: páginas de ayuda")

# The translations' catalogues, and the CODE=FILE arguments that hand them to
# tools/langgen (src/lang for the program, assets for the page).
set(catalogues "")
set(arguments "")
foreach(code IN LISTS FAULTBLOCK_TRANSLATIONS)
  list(APPEND catalogues ${CMAKE_SOURCE_DIR}/po/${code}.po)
  list(APPEND arguments ${code}=${CMAKE_SOURCE_DIR}/po/${code}.po)
endforeach()
set(FAULTBLOCK_CATALOGUES "${catalogues}" CACHE INTERNAL "The translations' catalogues")
set(FAULTBLOCK_CATALOGUE_ARGUMENTS "${arguments}" CACHE INTERNAL "The catalogues as langgen takes them")
unset(catalogues)
unset(arguments)

# The web page's program embeds each translation's compiled help pages
# (assets) where the program looks for them, as /tectoblk.CODE.hlp
# (src/shell).
set(embeds "")
foreach(code IN LISTS FAULTBLOCK_TRANSLATIONS)
  list(APPEND embeds "SHELL:--embed-file ${CMAKE_BINARY_DIR}/src/shell/tectoblk.${code}.hlp@/tectoblk.${code}.hlp")
endforeach()
set(FAULTBLOCK_TRANSLATED_HELP_EMBEDS "${embeds}" CACHE INTERNAL "The page program's options embedding the translations' help files")
unset(embeds)
