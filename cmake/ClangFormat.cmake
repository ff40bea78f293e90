# The C++ sources as clang-format writes them. MODE=check (the clang_format test) fails when any
# file differs; MODE=fix (`make format`) rewrites them. Both read the same list: the .cpp and .h
# files git tracks, or, in a tree that is not a git checkout (an unpacked source archive), every
# .cpp and .h outside hidden folders and build trees.
#   cmake -DMODE=check|fix -DSOURCE_DIR=<tree> [-DCLANG_FORMAT=<program>] -P ClangFormat.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT CLANG_FORMAT)
  find_program(CLANG_FORMAT clang-format)
  if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format is not installed (scripts/setup-deps.sh installs it)")
  endif()
endif()

execute_process(COMMAND git ls-files -- "*.cpp" "*.h"
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE listed RESULT_VARIABLE not_listed ERROR_QUIET
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(not_listed EQUAL 0)
  string(REPLACE "\n" ";" tracked "${listed}")
  set(sources)
  foreach(file IN LISTS tracked)
    # A file removed from the working tree but not yet from the index has nothing to check.
    if(EXISTS ${SOURCE_DIR}/${file})
      list(APPEND sources ${file})
    endif()
  endforeach()
else()
  message(STATUS "not a git checkout: checking every .cpp and .h outside build trees")
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "(^|/)\\.")
  file(GLOB_RECURSE caches ${SOURCE_DIR}/*/CMakeCache.txt)
  foreach(cache IN LISTS caches)
    get_filename_component(tree ${cache} DIRECTORY)
    file(RELATIVE_PATH tree ${SOURCE_DIR} ${tree})
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" tree "${tree}")
    list(FILTER sources EXCLUDE REGEX "^${tree}/")
  endforeach()
endif()
if(NOT sources)
  message(FATAL_ERROR "no C++ sources found under ${SOURCE_DIR}")
endif()

if(MODE STREQUAL "fix")
  execute_process(COMMAND ${CLANG_FORMAT} -i ${sources} WORKING_DIRECTORY ${SOURCE_DIR}
                  RESULT_VARIABLE result)
elseif(MODE STREQUAL "check")
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources}
                  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
else()
  message(FATAL_ERROR "MODE must be check or fix")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format: the files above need formatting (run 'make format')")
endif()
