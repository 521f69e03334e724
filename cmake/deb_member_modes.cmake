# Run by cpack on the Debian package it has made (CPACK_POST_BUILD_SCRIPTS).
# CPack's ar writer gives each member of the package, debian-binary,
# control.tar.gz and data.tar.gz, the mode of the file it wrote the member
# from, which the umask of the build decides. They are set to 644, as
# dpkg-deb writes them, so that the package's bytes do not depend on the
# umask. An ar member's header is 60 bytes, its mode 8 of them from the 40th,
# in octal, and its size 10 from the 48th; the member follows, padded to an
# even length. The archive starts with the 8 bytes "!<arch>\n".
# The source archive's run (package_base.cmake) reads this file too.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(mode_field "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE "${deb}" archive_size)
    set(header 8)
    while(header LESS archive_size)
        math(EXPR size_at "${header} + 48")
        file(READ "${deb}" member_size OFFSET ${size_at} LIMIT 10)
        string(STRIP "${member_size}" member_size)
        if(NOT member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${deb}: no ar member's header at byte ${header}")
        endif()
        math(EXPR mode_at "${header} + 40")
        execute_process(COMMAND printf "%s" "${mode_field}"
                        COMMAND dd "of=${deb}" bs=1 seek=${mode_at} conv=notrunc status=none
                        COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
