# Included by cpack before it makes each package of the windows preset
# (CPACK_PROJECT_CONFIG_FILE): the release's time for every package, and the
# setup program's own name beside the zip's.
include(${CMAKE_CURRENT_LIST_DIR}/package_time.cmake)
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
# A zip stamps its files in local time: the release's time in UTC, wherever
# the package is made.
set(ENV{TZ} UTC)
