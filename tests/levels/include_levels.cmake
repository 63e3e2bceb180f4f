# Fails when a source file includes, directly or through other headers, a
# header of a higher level than its own (or of another folder on its own
# level). It reads what the compiler found, not the source text: the
# dependency lists Ninja keeps of a finished build (`ninja -t deps`), so an
# include spelt in any way the compiler accepts is seen. Run as
#   cmake -DSOURCE_DIR=<src> -DBUILD_DIR=<build> -DNINJA=<ninja> -P include_levels.cmake
# after the build, or, to check a fixture tree that has a CMakeLists.txt of
# its own, with -DFIXTURE=ON: the fixture is then built in BUILD_DIR first.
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
  cli=8 dialogs=8 web=8
  app=9)
foreach(entry IN LISTS levels)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
endforeach()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(FIXTURE)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
                          -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  if(NOT failed)
    execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} RESULT_VARIABLE failed OUTPUT_QUIET)
  endif()
  if(failed)
    message(FATAL_ERROR "The fixture ${SOURCE_DIR} does not build")
  endif()
endif()

execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t deps OUTPUT_VARIABLE deps RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "No dependency lists in ${BUILD_DIR}: build it with Ninja first")
endif()

# Each object's list starts with a line of its own, then its source file and
# every header, one indented path a line. Only paths under SOURCE_DIR count.
string(REPLACE "\n" ";" lines "${deps}")
set(own "")
set(checked 0)
set(violations "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^    ")
    # A record Ninja marks stale is of an object no longer built as listed.
    set(own "")
    set(expect_source FALSE)
    if(line MATCHES "\\(VALID\\)$")
      set(expect_source TRUE)
    endif()
    continue()
  endif()
  string(STRIP "${line}" path)
  string(FIND "${path}" "${SOURCE_DIR}/" at)
  if(expect_source)
    set(expect_source FALSE)
    if(NOT at EQUAL 0 OR NOT EXISTS "${path}")
      continue()  # an object of the tests, the tools, Qt's generated code or a removed file
    endif()
    file(RELATIVE_PATH source "${SOURCE_DIR}" "${path}")
    string(REGEX MATCH "^[^/]+" own "${source}")
    math(EXPR checked "${checked} + 1")
    if(NOT DEFINED rank_${own})
      list(APPEND violations "${source}: its folder ${own}/ has no level")
      set(own "")
    endif()
    continue()
  endif()
  if(own STREQUAL "" OR NOT at EQUAL 0)
    continue()
  endif()
  file(RELATIVE_PATH header "${SOURCE_DIR}" "${path}")
  string(REGEX MATCH "^[^/]+" target "${header}")
  if(target STREQUAL own)
    continue()
  endif()
  if(NOT DEFINED rank_${target})
    list(APPEND violations "${source}: includes ${target}/, which has no level (${header})")
  elseif(NOT rank_${target} LESS rank_${own})
    list(APPEND violations "${source}: ${own}/ may not include ${target}/ (${header})")
  endif()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "No object of ${SOURCE_DIR} in the dependency lists of ${BUILD_DIR}")
endif()
if(violations)
  list(REMOVE_DUPLICATES violations)
  list(SORT violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that go up a level:\n  ${text}")
endif()
message(STATUS "${checked} objects of ${SOURCE_DIR}: every include goes down a level or stays in its folder")
