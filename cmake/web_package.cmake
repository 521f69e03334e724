# The zip of the page for players, qxstakko-<version>-web.zip in the build tree:
# the one self-contained index.html (web/CMakeLists.txt), which plays from any
# static host or straight from the disk, and the licence. Made by the package target:
#   cmake --build --preset web --target package
install(FILES $<TARGET_PROPERTY:qxstakko_single_page,QX_PAGE> DESTINATION .)
install(FILES ${CPACK_RESOURCE_FILE_LICENSE} DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-web")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
