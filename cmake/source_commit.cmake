# The commit a source tree is at, which a build names for information: git's
# short commit, with "-dirty" when tracked files were changed, in a tree that
# is a git work tree's top; in a tree unpacked from the source archive, which
# has no history of its own, the commit the archive was made from, which the
# archive holds in its COMMIT file (source_archive.cmake), even where it was
# unpacked inside some other git work tree; "unknown" otherwise. A build from
# the archive then names the commit a build from the tree it was made of
# names, and gives the same bytes.
set(QX_COMMIT_FILE COMMIT)
# The files of the archive, one a line, which an unpacked archive packs again.
set(QX_MANIFEST_FILE MANIFEST)

# Whether the tree is a git work tree's top, in `result`.
function(qx_is_git_top tree result)
    set(top "")
    find_program(GIT git)
    if(GIT)
        execute_process(COMMAND "${GIT}" -C "${tree}" rev-parse --show-toplevel
                        OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    endif()
    file(REAL_PATH "${tree}" tree_path)
    if(GIT AND NOT failed AND top STREQUAL tree_path)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

function(qx_source_commit tree result)
    set(commit "unknown")
    qx_is_git_top("${tree}" in_git)
    if(in_git)
        execute_process(COMMAND "${GIT}" -C "${tree}" rev-parse --short=12 HEAD
                        OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    endif()
    if(in_git AND NOT failed)
        execute_process(COMMAND "${GIT}" -C "${tree}" status --porcelain --untracked-files=no
                        OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(commit "${head}")
        if(NOT changes STREQUAL "")
            string(APPEND commit "-dirty")
        endif()
    elseif(EXISTS "${tree}/${QX_COMMIT_FILE}")
        file(STRINGS "${tree}/${QX_COMMIT_FILE}" commit LIMIT_COUNT 1)
    endif()
    set(${result} "${commit}" PARENT_SCOPE)
endfunction()
