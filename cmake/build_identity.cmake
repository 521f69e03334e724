# A build identity: which sources a program's behaviour comes from, worked out
# again at every build and written as a C++ source only when it changed, so
# that nothing is rebuilt for an identity that stayed.
#
# Included, it gives qx_build_identity():
#   qx_build_identity(TARGET HEADER header IDENTITY symbol [COMMIT symbol]
#                     DIRECTORIES dir... [FILES file...] [WITH_GIT] [WITH_COMPILER])
# a static library TARGET whose one source defines the constants the header
# (named from the project's top) declares: IDENTITY, compared by whoever checks
# a build, and COMMIT when named, the commit of the source tree, for
# information (source_commit.cmake). The identity reads
#   <version>[, git <commit>], sources <hash>[, <compiler> flags <hash>]
# where the sources' hash covers every .cpp, .h, .txt and .cmake file under
# DIRECTORIES and the FILES, all relative to the project's top. WITH_GIT puts
# the commit into the identity (outside git the hash alone names the sources),
# WITH_COMPILER the compiler, build type and flags.
#
# Run as a script (cmake -P) it does the work, from the -D values the function
# passes: SOURCE_DIR, OUTPUT, HEADER, IDENTITY, COMMIT (empty for none), VERSION,
# DIRECTORIES and FILES (each joined with ':'), WITH_GIT, and COMPILER and FLAGS
# (empty for none).

if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(QX_BUILD_IDENTITY_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

    function(qx_build_identity target)
        cmake_parse_arguments(PARSE_ARGV 1 ARG "WITH_GIT;WITH_COMPILER" "HEADER;IDENTITY;COMMIT"
                              "DIRECTORIES;FILES")
        set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
        list(JOIN ARG_DIRECTORIES ":" directories)
        list(JOIN ARG_FILES ":" files)
        set(compiler "")
        set(flags "")
        if(ARG_WITH_COMPILER)
            string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
            set(compiler "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_BUILD_TYPE}")
            set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} sanitize=${QX_SANITIZE} fuzz=${QX_FUZZ}")
        endif()
        add_custom_target(${target}_source
            COMMAND ${CMAKE_COMMAND}
                -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
                -D OUTPUT=${output}
                -D HEADER=${ARG_HEADER}
                -D IDENTITY=${ARG_IDENTITY}
                -D COMMIT=${ARG_COMMIT}
                -D VERSION=${PROJECT_VERSION}
                -D DIRECTORIES=${directories}
                -D FILES=${files}
                -D WITH_GIT=${ARG_WITH_GIT}
                "-D COMPILER=${compiler}"
                "-D FLAGS=${flags}"
                -P ${QX_BUILD_IDENTITY_SCRIPT}
            BYPRODUCTS ${output}
            COMMENT "Working out the build identity of ${target}"
            VERBATIM)
        add_library(${target} STATIC ${output})
        add_dependencies(${target} ${target}_source)
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    endfunction()
    return()
endif()

string(REPLACE ":" ";" directories "${DIRECTORIES}")
string(REPLACE ":" ";" files "${FILES}")
set(sources "")
foreach(file IN LISTS files)
    list(APPEND sources "${SOURCE_DIR}/${file}")
endforeach()
foreach(directory IN LISTS directories)
    file(GLOB_RECURSE found LIST_DIRECTORIES false
         "${SOURCE_DIR}/${directory}/*.cpp" "${SOURCE_DIR}/${directory}/*.h" "${SOURCE_DIR}/${directory}/*.txt"
         "${SOURCE_DIR}/${directory}/*.cmake")
    list(APPEND sources ${found})
endforeach()
list(SORT sources)
# Names and contents both: a file moved or renamed is another set of sources.
set(listing "")
foreach(source IN LISTS sources)
    file(SHA256 "${source}" digest)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    string(APPEND listing "${name} ${digest}\n")
endforeach()
string(SHA256 sources_digest "${listing}")
string(SUBSTRING "${sources_digest}" 0 16 sources_id)

include(${CMAKE_CURRENT_LIST_DIR}/source_commit.cmake)
qx_source_commit("${SOURCE_DIR}" commit)

set(identity "${VERSION}")
if(WITH_GIT AND NOT commit STREQUAL "unknown")
    string(APPEND identity ", git ${commit}")
endif()
string(APPEND identity ", sources ${sources_id}")
if(NOT COMPILER STREQUAL "")
    string(SHA256 flags_digest "${FLAGS}")
    string(SUBSTRING "${flags_digest}" 0 8 flags_id)
    string(APPEND identity ", ${COMPILER} flags ${flags_id}")
endif()

foreach(value IN ITEMS identity commit)
    string(REPLACE "\\" "\\\\" ${value} "${${value}}")
    string(REPLACE "\"" "\\\"" ${value} "${${value}}")
endforeach()
set(text "// Written at build time by cmake/build_identity.cmake.\n#include \"${HEADER}\"\n\n")
string(APPEND text "const char ${IDENTITY}[] = \"${identity}\";\n")
if(NOT COMMIT STREQUAL "")
    string(APPEND text "const char ${COMMIT}[] = \"${commit}\";\n")
endif()
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
