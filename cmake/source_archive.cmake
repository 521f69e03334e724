# Run by cpack for the package_source target (CPACK_EXTERNAL_PACKAGE_SCRIPT,
# package_base.cmake): the source archive <name>-<version>.tar.gz, holding the
# files that git tracks in the source tree, as the work tree has them, and the
# COMMIT file naming the commit they are of, in one folder of the archive's name. Build trees, git's own files and whatever git
# does not track stay out. The same files give the same bytes: names sorted,
# every time the release's, owner and group 0, modes 644 or 755 whatever the
# umask of the checkout, and gzip without a name or a time.
set(tree ${CPACK_QX_SOURCE_TREE})
set(folder ${CPACK_PACKAGE_FILE_NAME})
set(archive ${CPACK_TEMPORARY_DIRECTORY}/${folder}.tar.gz)

execute_process(COMMAND git -C ${tree} rev-parse --show-toplevel
                OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
file(REAL_PATH ${tree} tree_path)
if(NOT status EQUAL 0 OR NOT top STREQUAL tree_path)
    message(FATAL_ERROR "the source archive holds the files git tracks: ${tree} is not a git work tree's top")
endif()

# After the tracked files, the commit they are of, which a build from the
# archive names as a build from the tree does (source_commit.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/source_commit.cmake)
qx_source_commit(${tree} commit)
set(extra ${CPACK_TEMPORARY_DIRECTORY}/archive-extra)
file(MAKE_DIRECTORY ${extra})
file(WRITE ${extra}/${QX_COMMIT_FILE} "${commit}\n")
execute_process(COMMAND git -C ${tree} ls-files -z
                COMMAND env LC_ALL=C sort -z
                COMMAND tar -C ${tree} --create --format=gnu --owner=0 --group=0 --numeric-owner
                        --mtime=@$ENV{SOURCE_DATE_EPOCH} --mode=u+rw,go=rX "--transform=flags=r;s|^|${folder}/|"
                        --no-recursion --null --files-from=- --no-null -C ${extra} ${QX_COMMIT_FILE}
                COMMAND gzip -9n
                OUTPUT_FILE ${archive} RESULTS_VARIABLE statuses)
if(NOT statuses MATCHES "^0;0;0;0$")
    file(REMOVE ${archive})
    message(FATAL_ERROR "the source archive could not be written (git, sort, tar, gzip: ${statuses})")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${archive})
