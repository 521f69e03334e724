# Writes the page's style sheet, page.css, from page/page.css without its
# comments, indentation and blank lines, which are for the reader of the
# source and would weigh a third of the served sheet, gzipped.
#   cmake -DSOURCE=<page/page.css> -DOUTPUT=<file> -P page_style.cmake
file(READ "${SOURCE}" style)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
string(REGEX REPLACE "\n[ \t]+" "\n" style "\n${style}")
string(REGEX REPLACE "\n\n+" "\n" style "${style}")
string(REGEX REPLACE "^\n" "" style "${style}")
file(WRITE "${OUTPUT}" "${style}")
