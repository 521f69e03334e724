# Writes the page's script, page.js, from its parts (page/script/ and the
# journal limit's), in one classic script and one closure: the zip's one-file
# page inlines it and plays from file://, where a browser loads no ES modules.
# Each part declares one name, a module's maker or set-up or the journal
# limit, which start.js, the last part, wires; only qxPage, and Module for the
# program, are the window's.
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
    get_filename_component(name "${part}" NAME)
    string(APPEND script "\n// ${name}\n${text}")
endforeach()
string(APPEND script "})();\n")
file(WRITE "${OUTPUT}" "${script}")
