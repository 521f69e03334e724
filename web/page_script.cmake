# Writes the page's script, page.js, from its parts (page/script/ and the
# ones written from the program's headers), in one classic script and one
# closure: the zip's one-file page inlines it and plays from file://, where a
# browser loads no ES modules. Each part declares one name, a module's maker
# or set-up or a limit, which start.js, the last part, wires; only qxPage, and
# Module for the program, are the window's.
#
# The parts' comments, indentation and blank lines are for the reader of the
# sources, and stay there: they would weigh a third of the served script,
# gzipped. No part holds a string or a comment across lines.
#   cmake -DPARTS=<a.js,b.js,...> -DOUTPUT=<file> -P page_script.cmake
string(REPLACE "," ";" parts "${PARTS}")
set(script "// The page's script, written from its parts by web/page_script.cmake.
'use strict';
(function () {
")
foreach(part IN LISTS parts)
    if(NOT EXISTS "${part}")
        message(FATAL_ERROR "${part} is missing: the page's script cannot be written without it")
    endif()
    file(READ "${part}" text)
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
    string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
    # A comment after code that holds no quote or slash, which could start a string or a pattern.
    string(REGEX REPLACE "\n([^'\"/\n]*[^ \t'\"/\n])[ \t]+//[^\n]*" "\n\\1" text "${text}")
    string(REGEX REPLACE "\n\n+" "\n" text "${text}")
    get_filename_component(name "${part}" NAME)
    string(APPEND script "// ${name}${text}")
endforeach()
string(APPEND script "})();\n")
file(WRITE "${OUTPUT}" "${script}")
