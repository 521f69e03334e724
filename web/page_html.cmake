# Writes a page's index.html from its template (page/index.html), without its
# comments: the keys legend made from the README's key tables
# (keys_legend.cmake), the program's script and the test page's own scripts,
# which load after the page's.
#   cmake -DTEMPLATE=<page/index.html> -DREADME=<README.md> -DPROGRAM_SCRIPT=<name.js>
#         -DTEST_SCRIPTS=<a.js,b.js,...> -DOUTPUT=<file> -P page_html.cmake
include(${CMAKE_CURRENT_LIST_DIR}/keys_legend.cmake)

qx_keys_legend("${README}" KEYS_LEGEND)
string(REPLACE "," ";" tests "${TEST_SCRIPTS}")
set(tags "")
foreach(test_script IN LISTS tests)
    string(APPEND tags "<script src=\"${test_script}\"></script>\n")
endforeach()
set(TEST_SCRIPTS "${tags}")
# The template's comments are for the reader of the source.
file(READ "${TEMPLATE}" page)
string(REGEX REPLACE "\n[ \t]*<!--([^-]|-[^-])*-->" "" page "${page}")
string(CONFIGURE "${page}" page @ONLY)
file(WRITE "${OUTPUT}" "${page}")
