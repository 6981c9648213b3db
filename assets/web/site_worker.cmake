# Writes the site's service worker (cmake -P): SITE is the site's folder,
# TEMPLATE sw.js.in. The worker lists every file of the folder and is named
# by their contents, so that a build that changes any file replaces the
# cache that browsers keep.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(FAULTBLOCK_SITE_FILES "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND FAULTBLOCK_SITE_FILES ", '${file}'")
endforeach()
string(SHA256 FAULTBLOCK_SITE_VERSION "${digests}")
string(SUBSTRING ${FAULTBLOCK_SITE_VERSION} 0 16 FAULTBLOCK_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
