# The zip a Windows player downloads, qxstakko-<version>-win64.zip in the build
# tree: the program, a README for players, the licence and the notices of the
# runtime libraries linked into the program, in a folder of the zip's name. Made by the package target:
#   cmake --build --preset windows --target package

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

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64")
