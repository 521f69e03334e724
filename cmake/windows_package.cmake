# What a Windows player downloads, made by the package target in the build tree:
#   cmake --build --preset windows --target package
# - qxstakko-<version>-win64-setup.exe, the setup program (nsis/NSIS.template.in),
#   which installs the game into Program Files\Qx_Stakko;
# - qxstakko-<version>-win64.zip, the same files for a copy that needs no
#   installing, in a folder of the zip's name.
# Both hold the program, a README for players, the licence and the notices of
# the runtime libraries linked into the program.

include(${PROJECT_SOURCE_DIR}/cmake/key_table.cmake)

# The key table as plain text lines for the players' README. Each key stands
# in a column as wide as the longest, its action wrapped at 79 characters beside it.
function(qx_key_lines readme result)
    qx_key_table("${readme}" keys pads actions)
    set(width 0)
    foreach(key IN LISTS keys)
        string(LENGTH "${key}" length)
        if(length GREATER width)
            set(width ${length})
        endif()
    endforeach()

    math(EXPR indent "${width} + 4")
    string(REPEAT " " ${indent} margin)
    set(output)
    foreach(key action IN ZIP_LISTS keys actions)
        string(LENGTH "${key}" length)
        math(EXPR gap "${indent} - ${length}")
        string(REPEAT " " ${gap} padding)
        set(line "${key}${padding}")
        set(lineHasWord FALSE)
        string(REPLACE " " ";" words "${action}")
        foreach(word IN LISTS words)
            string(LENGTH "${line} ${word}" length)
            if(lineHasWord AND length GREATER 79)
                string(APPEND output "${line}\n")
                set(line "${margin}${word}")
            elseif(lineHasWord)
                string(APPEND line " ${word}")
            else()
                string(APPEND line "${word}")
            endif()
            set(lineHasWord TRUE)
        endforeach()
        string(APPEND output "${line}\n")
    endforeach()
    qx_key_text("${output}" output)
    string(STRIP "${output}" output)
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
qx_key_lines("${PROJECT_SOURCE_DIR}/README.md" QX_KEY_LINES)
# Windows line ends, for every text editor a player may open them in. The
# template's own lines get them from configure_file, the key lines from here.
string(REPLACE "\n" "\r\n" QX_KEY_LINES "${QX_KEY_LINES}")
configure_file(resources/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CPACK_RESOURCE_FILE_LICENSE} LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(resources/THIRD-PARTY.txt THIRD-PARTY.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS qxstakko RUNTIME DESTINATION .)
install(FILES "${PROJECT_BINARY_DIR}/README.txt" "${PROJECT_BINARY_DIR}/LICENSE.txt"
              "${PROJECT_BINARY_DIR}/THIRD-PARTY.txt" DESTINATION .)

# The game's name as the player sees it, as its window's title says it: the
# folder, the shortcuts, the entry in Apps and features, the version resource.
set(QX_PRODUCT Qx_Stakko)
file(STRINGS ${CPACK_RESOURCE_FILE_LICENSE} QX_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

# The program's version resource (resources/qxstakko.rc) names the version and
# the vendor that the setup program's entry names.
configure_file(resources/qxstakko_version.h.in resources/qxstakko_version.h @ONLY)
target_include_directories(qxstakko PRIVATE ${PROJECT_BINARY_DIR}/resources)

set(CPACK_GENERATOR ZIP NSIS)
# windows_package_config.cmake adds -setup for the setup program.
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/windows_package_config.cmake)
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/staged_file_times.cmake)

# The setup program. CPack's own template speaks sixty languages, asks for a
# Start menu folder and the PATH, installs for the current user alone unless
# an administrator runs it, and names the version in its entry's key, so that
# an upgrade would leave two entries; it has no quiet uninstall, no install
# location nor size, no desktop shortcut of its own and no 64-bit target. The
# project's template (cmake/nsis/) takes these values and CPack's file lists.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
set(CPACK_NSIS_PACKAGE_NAME ${QX_PRODUCT})
set(CPACK_NSIS_DISPLAY_NAME ${QX_PRODUCT})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${QX_PRODUCT})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${QX_PRODUCT})
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/qxstakko.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/qxstakko.ico)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# Every warning of makensis fails the package. (The template's byte order
# mark tells makensis that it is UTF-8, for its Chinese texts.)
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -WX)
set(CPACK_QX_PROGRAM qxstakko${CMAKE_EXECUTABLE_SUFFIX})
set(CPACK_QX_LICENSE_TEXT ${PROJECT_BINARY_DIR}/LICENSE.txt)
set(CPACK_QX_COPYRIGHT "${QX_COPYRIGHT}")
set(CPACK_QX_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
