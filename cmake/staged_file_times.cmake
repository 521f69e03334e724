# Run by cpack on the files it has staged, before it packs them
# (CPACK_PRE_BUILD_SCRIPTS), for the windows preset's setup program: makensis
# keeps each file's time and gives it to the file it installs, and a staged
# file has the time it was built. Every staged file and directory gets the
# release's, which package_time.cmake put into SOURCE_DATE_EPOCH.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not the release's time in seconds")
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
if(staged)
    execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not give the staged files the release's time: touch says ${status}")
    endif()
endif()
