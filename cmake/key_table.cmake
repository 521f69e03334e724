# The key table of the project's README, read once for every text that lists
# the keys: the Windows players' README and the Linux manual page. Its columns
# are the key, the gamepad's button (empty where none) and the action.

# The table's rows after its heading, as lists of the same length: the keys,
# the gamepad's buttons and the actions. The
# table's own semicolons, which would split CMake's list items, stand as
# <semicolon> until qx_key_text puts them back.
function(qx_key_table readme keysResult padsResult actionsResult)
    file(READ "${readme}" text)
    set(heading "\n## Keys\n")
    string(FIND "${text}" "${heading}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${readme} has no \"## Keys\" section to list the keys from")
    endif()
    string(LENGTH "${heading}" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "\n## " end)
    string(SUBSTRING "${text}" 0 ${end} text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    set(keys)
    set(pads)
    set(actions)
    # A failed match clears CMAKE_MATCH_n, so the heading is told apart first.
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\| Key \\|")
            continue()
        endif()
        if(line MATCHES "^\\| ([^|]+) \\| ([^|]*) \\| ([^|]+) \\|$")
            list(APPEND keys "${CMAKE_MATCH_1}")
            # An empty list item would vanish from the list: no button stands as a space.
            string(STRIP "${CMAKE_MATCH_2}" pad)
            if(pad STREQUAL "")
                set(pad " ")
            endif()
            list(APPEND pads "${pad}")
            list(APPEND actions "${CMAKE_MATCH_3}")
        endif()
    endforeach()
    if(NOT keys)
        message(FATAL_ERROR "the \"## Keys\" section of ${readme} holds no table rows")
    endif()
    set(${keysResult} "${keys}" PARENT_SCOPE)
    set(${padsResult} "${pads}" PARENT_SCOPE)
    set(${actionsResult} "${actions}" PARENT_SCOPE)
endfunction()

# Text made from the table's rows, with their semicolons back.
function(qx_key_text text result)
    string(REPLACE "<semicolon>" ";" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()
