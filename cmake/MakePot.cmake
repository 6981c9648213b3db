# Writes the translations' template OUT from the sources under SOURCE_DIR/src
# and the web page's list of its texts: langgen copies the sources into WORK
# with their code page 437 escapes as UTF-8, and writes the list there with
# each text marked (context "page"); xgettext takes every text marked with Tr
# (lang/text.hpp), with the comments for translators before it, the page's
# last. Run by `make pot` and by the test that the template in po/ is up to
# date.
#   cmake -DSOURCE_DIR=... -DLANGGEN=... -DWORK=... -DOUT=... -DVERSION=... -P MakePot.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.hpp)
list(SORT sources)
set(page_texts assets/web/page_texts.txt)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${LANGGEN} sources --root ${SOURCE_DIR} --out-dir ${WORK} ${sources}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "langgen could not copy the sources")
endif()
execute_process(COMMAND ${LANGGEN} page-marks --root ${SOURCE_DIR} --out-dir ${WORK} ${page_texts}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "langgen could not read the page's texts")
endif()
execute_process(
  COMMAND xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr:1,1t --keyword=Tr:1c,2,2t
          --add-comments=TRANSLATORS: --add-location=file --no-wrap
          --package-name=faultblock --package-version=${VERSION}
          --copyright-holder=faultblock\ developers --msgid-bugs-address=dev@faultblock.org
          -o ${OUT} ${sources} ${page_texts}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
# The header's placeholders that xgettext leaves, said once for this program.
file(READ ${OUT} pot)
string(REPLACE "# SOME DESCRIPTIVE TITLE." "# The texts of faultblock, for translators." pot "${pot}")
string(REPLACE "# This file is distributed under the same license as the faultblock package."
               "# This file is distributed under the same licence as faultblock." pot "${pot}")
file(WRITE ${OUT} "${pot}")
