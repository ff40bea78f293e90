# How each of our libraries is made, in one place: the include root (every header is included by
# its folder, "engine/Text.h"), the project's warnings, and for the libraries without Qt no moc,
# uic or rcc: qt_standard_project_setup() turns them on for every target, and each one adds a
# scanning step to every build of a target that has nothing for it to find.
#
#   kolvarin_add_library(name [QT] SOURCES file... [PUBLIC lib...] [PRIVATE lib...])
#
# QT: the library has classes for moc (it links Qt itself through PUBLIC or PRIVATE).
function(kolvarin_add_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kolvarin_add_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE} kolvarin_warnings)
  if(NOT ARG_QT)
    kolvarin_without_qt_tools(${name})
  endif()
endfunction()

# For a target of plain C++ (a library, a benchmark, a fuzzer) that is not made by the function
# above.
function(kolvarin_without_qt_tools)
  set_target_properties(${ARGN} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
