# The native desktop program installed for players: the program, in games/
# as Debian puts games (Debian Policy 11.11), its desktop entry, the icon
# theme's icons, AppStream metadata, the manual page, the licence and the
# changelog, laid out by GNUInstallDirs; and the Debian package of them,
# build/linux/qxstakko_<version>_amd64.deb, made by
#   cmake --build --preset linux --target package
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/key_table.cmake)

set(linux_resources ${PROJECT_SOURCE_DIR}/resources/linux)
set(staged ${PROJECT_BINARY_DIR}/linux-package)
set(QX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/qxstakko)
set(QX_MAINTAINER "${CPACK_PACKAGE_VENDOR} <developers@qxstakko.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# GNUInstallDirs has no directory for games.
set(QX_GAMES_DIR games)
# The installed program by its full path, which the desktop entry starts:
# /usr/games is on players' PATH, but not on every session's or root's.
set(QX_PROGRAM ${CPACK_PACKAGING_INSTALL_PREFIX}/${QX_GAMES_DIR}/qxstakko)

# The keys for the manual page: a tagged paragraph each, from the README's table.
function(qx_man_keys readme result)
    qx_key_table("${readme}" keys pads actions)
    set(output)
    foreach(key pad action IN ZIP_LISTS keys pads actions)
        string(APPEND output ".TP\n.B ${key}\n${action}\n")
        if(NOT pad STREQUAL " ")
            string(APPEND output ".br\nGamepad: ${pad}.\n")
        endif()
    endforeach()
    qx_key_text("${output}" output)
    string(STRIP "${output}" output)
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

# The licence's permission text in the copyright file's form: each line
# indented by one space, an empty line as " .".
function(qx_copyright_licence licence result)
    file(STRINGS "${licence}" lines)
    set(output)
    set(inText FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^Permission is hereby granted")
            set(inText TRUE)
        endif()
        if(inText AND line STREQUAL "")
            string(APPEND output " .\n")
        elseif(inText)
            string(APPEND output " ${line}\n")
        endif()
    endforeach()
    if(NOT inText)
        message(FATAL_ERROR "${licence} holds no permission text for the copyright file")
    endif()
    string(STRIP "${output}" output)
    set(${result} " ${output}" PARENT_SCOPE)
endfunction()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/README.md" "${CPACK_RESOURCE_FILE_LICENSE}")
qx_man_keys("${PROJECT_SOURCE_DIR}/README.md" QX_MAN_KEYS)
qx_copyright_licence("${CPACK_RESOURCE_FILE_LICENSE}" QX_LICENCE_TEXT)
execute_process(COMMAND date -u -R -d @${CPACK_QX_SOURCE_DATE_EPOCH} OUTPUT_VARIABLE QX_RELEASE_TIME
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

configure_file(${linux_resources}/qxstakko.desktop.in ${staged}/${QX_APP_ID}.desktop @ONLY)
configure_file(${linux_resources}/qxstakko.metainfo.xml.in ${staged}/${QX_APP_ID}.metainfo.xml @ONLY)
configure_file(${linux_resources}/qxstakko.6.in ${staged}/qxstakko.6 @ONLY)
configure_file(${linux_resources}/copyright.in ${staged}/copyright @ONLY)
configure_file(${linux_resources}/changelog.in ${staged}/changelog @ONLY)

# Debian ships manual pages and changelogs compressed, without a time stamp.
add_custom_command(OUTPUT ${staged}/qxstakko.6.gz ${staged}/changelog.gz
                   COMMAND gzip -9nkf ${staged}/qxstakko.6 ${staged}/changelog
                   DEPENDS ${staged}/qxstakko.6 ${staged}/changelog
                   COMMENT "Compressing the manual page and the changelog")
# Everything the package installs, built: what cpack needs, without the tests.
add_custom_target(linux_package_files ALL DEPENDS ${staged}/qxstakko.6.gz ${staged}/changelog.gz)
add_dependencies(linux_package_files qxstakko theme_icons)

install(TARGETS qxstakko RUNTIME DESTINATION ${QX_GAMES_DIR})
# The strip that makes the package's copy also drops what Debian's drops: the
# compilers' names and versions that every object and start file adds.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QX_GAMES_DIR}/qxstakko\"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES ${staged}/${QX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(DIRECTORY $<TARGET_PROPERTY:theme_icons,QX_THEME_ICONS>/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
install(FILES ${staged}/${QX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${staged}/qxstakko.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${staged}/copyright ${staged}/changelog.gz DESTINATION ${QX_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_member_modes.cmake)
set(CPACK_PACKAGE_CONTACT "${QX_MAINTAINER}")
# The build tree keeps the program with its debug symbols; the package's copy is stripped.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program refuses to start without a font for its boxes' Chinese (desktop/cjk_font.h).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game played with the keyboard or a gamepad")
# The summary is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Seven shapes of four squares fall into a well 12 columns wide and 20 rows
deep; a row filled from wall to wall vanishes. A built-in autoplayer, looking
two pieces ahead, can play for you on every tick or one move at a time.
.
The game is played with the keyboard or a gamepad, in a window of its own on
an X display; its texts are Chinese.")
