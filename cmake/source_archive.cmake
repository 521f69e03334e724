# Run by cpack for the package_source target (CPACK_EXTERNAL_PACKAGE_SCRIPT,
# package_base.cmake): the source archive <name>-<version>.tar.gz, holding the
# files that git tracks in the source tree, as the work tree has them, then
# the MANIFEST file listing them and the COMMIT file naming the commit they
# are of, in one folder of the archive's name. Build trees, git's own files and
# whatever git does not track stay out. A tree unpacked from the archive, which
# is no git work tree, packs the files its MANIFEST lists, with the same
# MANIFEST and COMMIT: the same archive again. The same files give the same
# bytes: names sorted, every time the release's, owner and group 0, modes 644
# or 755 whatever the umask of the checkout, and gzip without a name or a time.
set(tree ${CPACK_QX_SOURCE_TREE})
set(folder ${CPACK_PACKAGE_FILE_NAME})
set(archive ${CPACK_TEMPORARY_DIRECTORY}/${folder}.tar.gz)
include(${CMAKE_CURRENT_LIST_DIR}/source_commit.cmake)

set(extra ${CPACK_TEMPORARY_DIRECTORY}/archive-extra)
set(manifest ${extra}/${QX_MANIFEST_FILE})
file(MAKE_DIRECTORY ${extra})
qx_is_git_top(${tree} in_git)
if(in_git)
    execute_process(COMMAND git -C ${tree} ls-files -z
                    COMMAND env LC_ALL=C sort -z
                    COMMAND tr "\\0" "\\n"
                    OUTPUT_FILE ${manifest} RESULTS_VARIABLE statuses)
    if(NOT statuses MATCHES "^0;0;0$")
        message(FATAL_ERROR "the source archive could not list the files git tracks in ${tree} (git, sort, tr: ${statuses})")
    endif()
elseif(EXISTS ${tree}/${QX_MANIFEST_FILE} AND EXISTS ${tree}/${QX_COMMIT_FILE})
    file(COPY_FILE ${tree}/${QX_MANIFEST_FILE} ${manifest})
else()
    message(FATAL_ERROR "the source archive holds the files git tracks, or those the MANIFEST of a tree unpacked from"
                        " it lists: ${tree} is neither a git work tree's top nor such a tree")
endif()

# After the files, the commit they are of, which a build from the archive
# names as a build from the tree does.
qx_source_commit(${tree} commit)
file(WRITE ${extra}/${QX_COMMIT_FILE} "${commit}\n")
execute_process(COMMAND tar -C ${tree} --create --format=gnu --owner=0 --group=0 --numeric-owner
                        --mtime=@$ENV{SOURCE_DATE_EPOCH} --mode=u+rw,go=rX "--transform=flags=r;s|^|${folder}/|"
                        --no-recursion --verbatim-files-from --files-from=${manifest}
                        -C ${extra} ${QX_MANIFEST_FILE} ${QX_COMMIT_FILE}
                COMMAND gzip -9n
                OUTPUT_FILE ${archive} RESULTS_VARIABLE statuses ERROR_VARIABLE problem)
if(NOT statuses MATCHES "^0;0$")
    file(REMOVE ${archive})
    message(FATAL_ERROR "the source archive could not be written (tar, gzip: ${statuses}): ${problem}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${archive})
