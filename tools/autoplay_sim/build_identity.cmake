# Run at every build (cmake -P): writes OUTPUT, the C++ source that defines the
# simulator's build identity, and touches it only when the identity changed.
#   -D SOURCE_DIR=... -D OUTPUT=... -D VERSION=... -D COMPILER=... -D FLAGS=...
# The identity is the version, the source tree's git commit and whether files
# git tracks were changed, a hash of every source that plays a game, and the
# compiler with its flags: two builds that could play a game differently
# never share one. Outside git the hash alone names the sources.

# What the simulator's games are made of: the program, the layer it plays on,
# the harness that replays it, and the simulator itself, with their build files.
set(playing_directories app autoplay draw game harness headless tools/autoplay_sim)
set(sources "${SOURCE_DIR}/CMakeLists.txt")
foreach(directory IN LISTS playing_directories)
    file(GLOB_RECURSE found LIST_DIRECTORIES false
         "${SOURCE_DIR}/${directory}/*.cpp" "${SOURCE_DIR}/${directory}/*.h" "${SOURCE_DIR}/${directory}/*.txt"
         "${SOURCE_DIR}/${directory}/*.cmake")
    list(APPEND sources ${found})
endforeach()
list(SORT sources)
set(listing "")
foreach(source IN LISTS sources)
    file(SHA256 "${source}" digest)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    string(APPEND listing "${name} ${digest}\n")
endforeach()
string(SHA256 sources_digest "${listing}")
string(SUBSTRING "${sources_digest}" 0 16 sources_id)
string(SHA256 flags_digest "${FLAGS}")
string(SUBSTRING "${flags_digest}" 0 8 flags_id)

set(git_part "")
find_program(GIT git)
if(GIT)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed)
        execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                        OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(git_part "git ${commit}")
        if(NOT changes STREQUAL "")
            string(APPEND git_part "-dirty")
        endif()
        string(APPEND git_part ", ")
    endif()
endif()

set(identity "${VERSION}, ${git_part}sources ${sources_id}, ${COMPILER} flags ${flags_id}")
string(REPLACE "\\" "\\\\" identity "${identity}")
string(REPLACE "\"" "\\\"" identity "${identity}")
set(text "// Written at build time by build_identity.cmake.\n#include \"build_identity.h\"\n\nconst char programBuild[] = \"${identity}\";\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
