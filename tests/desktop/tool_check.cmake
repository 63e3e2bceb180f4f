# Runs TOOL with ARGS (a list); fails on a non-zero exit, and with SILENT on
# any output too (desktop-file-validate prints its hints and warnings). Says
# SKIPPED when the tool is not installed.
find_program(tool ${TOOL})
if(NOT tool)
  message("SKIPPED: ${TOOL} is not installed (bash scripts/setup installs it)")
  return()
endif()
execute_process(COMMAND ${tool} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${TOOL} ${ARGS}:\n${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed (${status})")
endif()
if(SILENT AND NOT out STREQUAL "")
  message(FATAL_ERROR "${TOOL} had something to say")
endif()
