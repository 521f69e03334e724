# The zip a Windows player downloads, qxstakko-<version>-win64.zip in the build
# tree: the program, a README for players and the licence, in a folder of the
# zip's name. Made by the package target:
#   cmake --build --preset windows --target package

# The key table of the project's README as plain text lines for the players'
# README, so that the keys are written down once. Each key stands in a column as
# wide as the longest, its action wrapped at 79 characters beside it.
function(qx_key_lines readme result)
    file(READ "${readme}" text)
    set(heading "\n## Keys\n")
    string(FIND "${text}" "${heading}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${readme} has no \"## Keys\" section for the players' README")
    endif()
    string(LENGTH "${heading}" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "\n## " end)
    string(SUBSTRING "${text}" 0 ${end} text)
    # Semicolons separate CMake's list items; the table's own are kept aside.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    set(keys)
    set(actions)
    set(width 0)
    # The rows after the table's heading row; a failed match clears CMAKE_MATCH_n,
    # so the heading is told apart first.
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\| Key \\|")
            continue()
        endif()
        if(line MATCHES "^\\| (.+) \\| (.+) \\|$")
            list(APPEND keys "${CMAKE_MATCH_1}")
            list(APPEND actions "${CMAKE_MATCH_2}")
            string(LENGTH "${CMAKE_MATCH_1}" length)
            if(length GREATER width)
                set(width ${length})
            endif()
        endif()
    endforeach()
    if(NOT keys)
        message(FATAL_ERROR "the \"## Keys\" section of ${readme} holds no table rows")
    endif()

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
    string(REPLACE "<semicolon>" ";" output "${output}")
    string(STRIP "${output}" output)
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
qx_key_lines("${PROJECT_SOURCE_DIR}/README.md" QX_KEY_LINES)
# Windows line ends, for every text editor a player may open them in. The
# template's own lines get them from configure_file, the key lines from here.
string(REPLACE "\n" "\r\n" QX_KEY_LINES "${QX_KEY_LINES}")
configure_file(resources/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS qxstakko RUNTIME DESTINATION .)
install(FILES "${PROJECT_BINARY_DIR}/README.txt" "${PROJECT_BINARY_DIR}/LICENSE.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME qxstakko)
set(CPACK_PACKAGE_VENDOR "the Qx_Stakko developers")
set(CPACK_PACKAGE_FILE_NAME "qxstakko-${PROJECT_VERSION}-win64")
include(CPack)
