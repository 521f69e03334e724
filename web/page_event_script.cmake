# Writes the block of web/page_event.h's numbers that page_library.js reads
# the program's PageEvent by: the kinds by name, and each field's offset.
#   cmake -DHEADER=<web/page_event.h> -DOUTPUT=<file> -P page_event_script.cmake
file(READ "${HEADER}" header)

# The lines between a start and the first end after it.
function(qx_section text start end result)
    string(FIND "${text}" "${start}" from)
    if(from EQUAL -1)
        message(FATAL_ERROR "${HEADER} no longer holds \"${start}\"")
    endif()
    string(SUBSTRING "${text}" ${from} -1 text)
    string(FIND "${text}" "${end}" to)
    string(SUBSTRING "${text}" 0 ${to} text)
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# "name: number" for each match of pattern in text, joined by commas. A match
# must hold no semicolon, which would split it as a CMake list.
function(qx_entries text pattern result)
    string(REGEX MATCHALL "${pattern}" lines "${text}")
    if(NOT lines)
        message(FATAL_ERROR "${HEADER}: no line matches ${pattern}")
    endif()
    set(entries)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "${pattern}" "\\1: \\2" entry "${line}")
        list(APPEND entries "${entry}")
    endforeach()
    list(JOIN entries ", " joined)
    set(${result} "${joined}" PARENT_SCOPE)
endfunction()

qx_section("${header}" "enum Kind" "};" kinds)
qx_entries("${kinds}" "\n +([a-zA-Z]+) = ([0-9]+)," kinds)
qx_section("${header}" "namespace pageEventLayout {" "}" layout)
qx_entries("${layout}" "\ninline constexpr int ([a-zA-Z]+) = ([0-9]+)" layout)

file(WRITE "${OUTPUT}" "// Written from web/page_event.h by web/page_event_script.cmake.
mergeInto(LibraryManager.library, {
    $qxPageEvent: {kinds: {${kinds}}, ${layout}},
});
")
