# Run by cpack on the files it has staged, before it packs them
# (CPACK_PRE_BUILD_SCRIPTS). Installing gives each file its mode, but makes
# the directories for them with the mode that the build's umask leaves, which
# a package would carry onto the players' systems: a directory only its owner
# could enter, from a build under umask 027. Every staged directory is 755.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                         WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
