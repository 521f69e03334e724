# Writes the page's service worker from its template (page/service_worker.js):
# the version, the files it caches, and a digest of their names and contents,
# which changes with any of them.
#   cmake -DTEMPLATE=<template> -DDIRECTORY=<the page's directory> -DFILES=<a,b,...>
#         -DVERSION=<version> -DOUTPUT=<file> -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(digests)
set(listed)
foreach(file IN LISTS files)
    if(NOT EXISTS "${DIRECTORY}/${file}")
        message(FATAL_ERROR "${DIRECTORY}/${file} is missing: the service worker cannot cache it")
    endif()
    file(SHA256 "${DIRECTORY}/${file}" contents)
    string(APPEND digests "${file} ${contents}\n")
    list(APPEND listed "\"${file}\"")
endforeach()
string(SHA256 QX_DIGEST "${digests}")
# Twelve hex digits tell builds apart and keep the cache's name short.
string(SUBSTRING "${QX_DIGEST}" 0 12 QX_DIGEST)
list(JOIN listed ", " QX_CACHED_FILES)
set(QX_CACHED_FILES "[${QX_CACHED_FILES}]")
set(QX_VERSION "${VERSION}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
