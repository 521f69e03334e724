# Writes the part of the page's script that holds what a journal's link is
# made and read by: replay::longestLink and replay::linkKey, read from
# replay/journal_link.h, so that the page makes the links the desktop program
# and the simulator read, and reads theirs.
#   cmake -DHEADER=<replay/journal_link.h> -DOUTPUT=<file> -P link_format_script.cmake
file(READ "${HEADER}" header)
if(NOT header MATCHES "inline constexpr std::size_t longestLink = ([0-9]+);")
    message(FATAL_ERROR "${HEADER} no longer holds \"inline constexpr std::size_t longestLink = <number>;\"")
endif()
set(longest "${CMAKE_MATCH_1}")
if(NOT header MATCHES "inline constexpr char linkKey\\[\\] = \"([a-z]+)\";")
    message(FATAL_ERROR "${HEADER} no longer holds \"inline constexpr char linkKey[] = \\\"<letters>\\\";\"")
endif()
set(key "${CMAKE_MATCH_1}")

file(WRITE "${OUTPUT}" "// Written from replay/journal_link.h by web/link_format_script.cmake: the
// longest link, the whole address counted, and the fragment's key.
const linkFormat = {longest: ${longest}, key: '${key}'};
")
