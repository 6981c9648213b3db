# Writes the site's service worker (cmake -P): SITE is the site's folder,
# TEMPLATE sw.js.in. The worker lists every file of the folder with its
# SHA-256, and is named by them, so that a build that changes any file
# replaces the cache that browsers keep. This folder's files are the site's
# one list: whatever copies the site takes the whole folder.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(FAULTBLOCK_SITE_FILES "")
set(FAULTBLOCK_SITE_DIGESTS "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  if(FAULTBLOCK_SITE_FILES)
    string(APPEND FAULTBLOCK_SITE_FILES ", ")
    string(APPEND FAULTBLOCK_SITE_DIGESTS ",\n  ")
  endif()
  string(APPEND FAULTBLOCK_SITE_FILES "'${file}'")
  string(APPEND FAULTBLOCK_SITE_DIGESTS "'${file}': '${digest}'")
endforeach()
string(SHA256 FAULTBLOCK_SITE_VERSION "${digests}")
string(SUBSTRING ${FAULTBLOCK_SITE_VERSION} 0 16 FAULTBLOCK_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
