# What the game's packages say alike: the Windows zip (windows_package.cmake),
# the Debian package (linux_package.cmake) and the web zip (web_package.cmake)
# add only what is their own. The top-level CMakeLists.txt includes this, then
# the build tree's own package file, then CPack.
set(CPACK_PACKAGE_NAME qxstakko)
set(CPACK_PACKAGE_VENDOR "the Qx_Stakko developers")
# project() holds the version, which the programs report too (--version).
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The licence, which each package carries in a form of its own.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The day this version is released, for the packages that date it.
set(QX_RELEASE_DATE 2026-12-22)

# Seconds from 1970 to noon UTC of DATE, a day YYYY-MM-DD of the Gregorian
# calendar from 1970 on. The days are counted in 400-year eras of years that
# begin in March, so that a leap day ends its year.
function(qx_noon_utc date result)
    if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "the release date '${date}' is not a day YYYY-MM-DD")
    endif()
    set(year ${CMAKE_MATCH_1})
    set(month ${CMAKE_MATCH_2})
    set(day ${CMAKE_MATCH_3})
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR yearOfEra "${year} - ${era} * 400")
    math(EXPR dayOfYear "(153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1")
    math(EXPR dayOfEra "${yearOfEra} * 365 + ${yearOfEra} / 4 - ${yearOfEra} / 100 + ${dayOfYear}")
    math(EXPR seconds "(${era} * 146097 + ${dayOfEra} - 719468) * 86400 + 43200")
    set(${result} ${seconds} PARENT_SCOPE)
endfunction()

# Every time a package stamps, on its files and on itself, is the release's,
# so that the same source gives the same bytes whenever and wherever it is
# built: package_time.cmake hands it to cpack as SOURCE_DATE_EPOCH.
qx_noon_utc(${QX_RELEASE_DATE} CPACK_QX_SOURCE_DATE_EPOCH)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_time.cmake)
# And every directory a package holds is 755, whatever the umask of the build.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_directories.cmake)

# The source archive for distributions to package from, qxstakko-<version>.tar.gz
# in the build tree, made by source_archive.cmake:
#   cmake --build --preset linux --target package_source
set(CPACK_SOURCE_GENERATOR External)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION})
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/source_archive.cmake)
set(CPACK_QX_SOURCE_TREE ${PROJECT_SOURCE_DIR})
