# Fails when a source file includes a header of a higher level than its own
# (or of another folder on its own level). Run as
#   cmake -DSOURCE_DIR=<src> -P include_levels.cmake
# The ranks are the levels of src/README.md, lowest first.
set(levels
  model=0 platform=0
  canvas=1 raster=1
  state=2
  effects=3
  draw=4
  engine=5
  runner=6
  qt_support=7 video=7 audio=7
  cli=8 dialogs=8
  app=9)
foreach(entry IN LISTS levels)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
endforeach()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "No sources under ${SOURCE_DIR}")
endif()
set(violations "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" own "${source}")
  if(NOT DEFINED rank_${own})
    string(APPEND violations "\n  ${source}: its folder ${own}/ has no level")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"[^\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^/\"]+)/.*" "\\1" target "${line}")
    if(target STREQUAL own)
      continue()
    endif()
    if(NOT DEFINED rank_${target})
      string(APPEND violations "\n  ${source}: includes ${target}/, which has no level")
    elseif(NOT rank_${target} LESS rank_${own})
      string(APPEND violations "\n  ${source}: ${own}/ may not include ${target}/ (${line})")
    endif()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Includes that go up a level:${violations}")
endif()
