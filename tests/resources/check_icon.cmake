# Makes the icon afresh and compares it with the committed one.
# Called with -DMAKE_ICON=<generator> -DCOMMITTED=<icon> -DFRESH=<scratch path>.
execute_process(COMMAND ${MAKE_ICON} ${FRESH} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "make_icon failed: ${made}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH} ${COMMITTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} differs from what make_icon writes; run make_icon ${COMMITTED} and commit it")
endif()
