# Regenerates the reference page into OUT_DIR and compares it with the
# committed one; a difference fails with the command that brings the
# committed page up to date.
execute_process(COMMAND ${GENERATOR} ${OUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${OUT_DIR} failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/reference.html ${COMMITTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "docs/help/reference.html is not what the hint tables give; regenerate it with:\n"
                      "  ${GENERATOR} ${HELP_DIR}")
endif()
