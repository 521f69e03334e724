# Writes the part of the page's script that holds the largest journal the
# page keeps of its own game and opens: replay::largestJournalBytes, the
# program's own limit, read from its header and worked out here, so that the
# page and every other host take the same journals.
#   cmake -DHEADER=<replay/journal_file.h> -DOUTPUT=<file> -P journal_limit_script.cmake
file(READ "${HEADER}" header)
set(pattern "inline constexpr std::size_t largestJournalBytes = ([^;]+);")
if(NOT header MATCHES "${pattern}")
    message(FATAL_ERROR "${HEADER} no longer holds \"inline constexpr std::size_t largestJournalBytes = ...;\"")
endif()
# An integer expression of the language, as math() reads it once its
# literals' casts (std::size_t{64}) and suffixes (64u, 64ull) are gone.
set(written "${CMAKE_MATCH_1}")
set(expression "${written}")
string(REGEX REPLACE "std::size_t{([^}]*)}" "(\\1)" expression "${expression}")
string(REGEX REPLACE "([0-9])[uUlL]+" "\\1" expression "${expression}")
if(NOT expression MATCHES "^[0-9 ()*+<-]+$")
    message(FATAL_ERROR "${HEADER}: largestJournalBytes = ${written}, which is no expression of numbers this"
                        " script can work out")
endif()
math(EXPR bytes "${expression}")
if(bytes LESS_EQUAL 0)
    message(FATAL_ERROR "${HEADER}: largestJournalBytes comes to ${bytes}, which is no size")
endif()

file(WRITE "${OUTPUT}" "// Written from replay/journal_file.h by web/journal_limit_script.cmake: the
// largest journal, in bytes, that the program reads, and so the page.
const largestJournalBytes = ${bytes};
")
