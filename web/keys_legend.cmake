# The page's keys legend, made from the README's key table
# (cmake/key_table.cmake): one grid of the keys, one of the gamepad's
# buttons, each row the table's with the legend's own words beside it; and
# one of the keys in a replay, from the README's table of them, which the
# legend shows in a replay in the game's place, and the viewer's help lists.

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/key_table.cmake)

# What the legend says of each of the table's rows, in Chinese and in
# English, by the row's keys as the table writes them.
set(QX_LEGEND_WORDS
    "S / F"                 "左 右 · left, right"
    "O"                     "下 · down one row"
    "I"                     "下到底 · drop"
    "U / Y"                 "左转 右转 · turn left, right"
    "Pause"                 "暂停 · pause"
    "F1"                    "帮助 · help"
    "F2"                    "新的开始 · new game"
    "F3"                    "自动操作 · automatic play"
    "F4"                    "单步 · one automatic move"
    "Page Up / Page Down"   "减速 加速 · slower, faster"
    "Insert / Delete"       "加一行 减一行 · add, remove a row"
    "F11"                   "全屏 · full screen"
)
# The same of the rows of the keys in a replay.
set(QX_REPLAY_LEGEND_WORDS
    "Space"                 "暂停 继续 · pause, resume"
    "Right / Left"          "下一个 上一个检查点 · next, previous checkpoint"
    "Home / End"            "开头 最后的检查点 · the start, the last checkpoint"
    "0 to 9"                "跳到录像的几成处 · to that tenth of it"
    "Up / Down"             "加速 减速 · faster, slower"
    "P"                     "从这里接着玩 · play from here"
    "H"                     "回放的按键 · these keys"
    "Escape"                "停止回放 · stop the replay"
)
# The names shown shorter on a key cap, the table's name the cap's title.
set(QX_LEGEND_CAPS
    "Page Up"               "PgUp"
    "Page Down"             "PgDn"
    "Insert"                "Ins"
    "Delete"                "Del"
    "D-pad left"            "D-pad ←"
    "D-pad right"           "D-pad →"
    "D-pad up"              "D-pad ↑"
    "D-pad down"            "D-pad ↓"
    "left shoulder"         "L shoulder"
    "right shoulder"        "R shoulder"
    "Right"                 "→"
    "Left"                  "←"
    "Up"                    "↑"
    "Down"                  "↓"
    "Escape"                "Esc"
    "0 to 9"                "0–9"
)

# The value after `name` in a list of pairs, or "" where the list names it not.
function(qx_paired pairs name result)
    list(FIND pairs "${name}" at)
    math(EXPR odd "${at} % 2")
    if(at EQUAL -1 OR odd EQUAL 1)
        set(${result} "" PARENT_SCOPE)
        return()
    endif()
    math(EXPR at "${at} + 1")
    list(GET pairs ${at} value)
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

function(qx_html_text text result)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# A cell's keys or buttons ("S / F") as key caps.
function(qx_key_caps cell result)
    string(REPLACE " / " ";" names "${cell}")
    set(caps)
    foreach(name IN LISTS names)
        qx_paired("${QX_LEGEND_CAPS}" "${name}" short)
        qx_html_text("${name}" name)
        if(short STREQUAL "")
            list(APPEND caps "<kbd>${name}</kbd>")
        else()
            list(APPEND caps "<kbd title=\"${name}\">${short}</kbd>")
        endif()
    endforeach()
    list(JOIN caps " " caps)
    set(${result} "${caps}" PARENT_SCOPE)
endfunction()

# The keys of the README's "## Keys in a replay" table, row by row.
function(qx_replay_key_table readme keysResult)
    file(READ "${readme}" text)
    set(heading "\n## Keys in a replay\n")
    string(FIND "${text}" "${heading}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${readme} has no \"## Keys in a replay\" section to list the replay's keys from")
    endif()
    string(LENGTH "${heading}" length)
    math(EXPR start "${start} + ${length}")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "\n## " end)
    string(SUBSTRING "${text}" 0 ${end} text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(keys)
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\| Key \\|")
            continue()
        endif()
        if(line MATCHES "^\\| ([^|]+) \\| [^|]+ \\|$")
            list(APPEND keys "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(NOT keys)
        message(FATAL_ERROR "the \"## Keys in a replay\" section of ${readme} holds no table rows")
    endif()
    set(${keysResult} "${keys}" PARENT_SCOPE)
endfunction()

# One row of the legend's for each of the keys, with the words for them: the
# rows as HTML, indented for their place in index.html.
function(qx_legend_rows readme keys wordsTable result)
    set(rows)
    foreach(key IN LISTS keys)
        qx_paired("${wordsTable}" "${key}" words)
        if(words STREQUAL "")
            message(FATAL_ERROR "${readme} names the keys \"${key}\", for which the page's legend has no words"
                                " (web/keys_legend.cmake)")
        endif()
        qx_key_caps("${key}" caps)
        string(APPEND rows "      <div><dt>${caps}</dt><dd>${words}</dd></div>\n")
    endforeach()
    # Words for keys the table no longer names would be left out unseen.
    list(LENGTH wordsTable length)
    math(EXPR last "${length} - 2")
    foreach(at RANGE 0 ${last} 2)
        list(GET wordsTable ${at} named)
        list(FIND keys "${named}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "the page's legend has words for the keys \"${named}\", which ${readme} no longer"
                                " names (web/keys_legend.cmake)")
        endif()
    endforeach()
    set(${result} "${rows}" PARENT_SCOPE)
endfunction()

# The legend's HTML, indented for its place in index.html.
function(qx_keys_legend readme result)
    qx_key_table("${readme}" keys pads actions)
    qx_legend_rows("${readme}" "${keys}" "${QX_LEGEND_WORDS}" keyRows)
    set(padRows)
    foreach(key pad IN ZIP_LISTS keys pads)
        if(NOT pad STREQUAL " ")
            qx_paired("${QX_LEGEND_WORDS}" "${key}" words)
            qx_key_caps("${pad}" caps)
            string(APPEND padRows "      <div><dt>${caps}</dt><dd>${words}</dd></div>\n")
        endif()
    endforeach()
    qx_replay_key_table("${readme}" replayKeys)
    qx_legend_rows("${readme}" "${replayKeys}" "${QX_REPLAY_LEGEND_WORDS}" replayRows)
    set(legend "    <div class=\"game-keys\">\n    <dl>\n${keyRows}    </dl>\n    <p>手柄 · A gamepad</p>\n")
    string(APPEND legend "    <dl class=\"buttons\">\n${padRows}    </dl>\n    </div>\n")
    string(APPEND legend "    <div class=\"replay-keys\">\n    <p>回放时 · In a replay</p>\n")
    string(APPEND legend "    <dl class=\"replay\">\n${replayRows}    </dl>\n    </div>")
    qx_key_text("${legend}" legend)
    set(${result} "${legend}" PARENT_SCOPE)
endfunction()
