# Included by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE).
# CPack's archives stamp SOURCE_DATE_EPOCH on every file they hold and on
# their own members, and leave the gzip header's time out; the release's time
# is the one they stamp (package_base.cmake).
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_QX_SOURCE_DATE_EPOCH})
