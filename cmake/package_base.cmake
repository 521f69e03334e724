# What the game's packages say alike: the Windows zip (windows_package.cmake),
# the Debian package (linux_package.cmake) and the web zip (web_package.cmake)
# add only what is their own. The top-level CMakeLists.txt includes this, then
# the build tree's own package file, then CPack.
set(CPACK_PACKAGE_NAME qxstakko)
set(CPACK_PACKAGE_VENDOR "the Qx_Stakko developers")
# project() holds the version, which the programs report too (--version).
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The licence, which each package carries in a form of its own.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The day this version is released, for the packages that date it.
set(QX_RELEASE_DATE 2026-12-22)
