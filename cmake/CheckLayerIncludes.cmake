# Fails when a file of a layer includes a file of a layer it may not see (cmake/Layers.cmake
# says which). Run by ctest as `layer_includes`; by hand:
#   cmake -DFIAR_ROOT=. -P cmake/CheckLayerIncludes.cmake
# Every include in the layers is written from the source root ("platform/core/Object.h"); one
# without a folder is taken as a file beside the includer.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED FIAR_ROOT)
  message(FATAL_ERROR "Give the tree to check: -DFIAR_ROOT=DIR")
endif()
get_filename_component(FIAR_ROOT "${FIAR_ROOT}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

file(GLOB_RECURSE files RELATIVE ${FIAR_ROOT}
  ${FIAR_ROOT}/platform/*.h ${FIAR_ROOT}/platform/*.cpp ${FIAR_ROOT}/framework/*.h ${FIAR_ROOT}/framework/*.cpp
  ${FIAR_ROOT}/sdk/*.h ${FIAR_ROOT}/sdk/*.cpp ${FIAR_ROOT}/game/*.h ${FIAR_ROOT}/game/*.cpp
  ${FIAR_ROOT}/app/*.h ${FIAR_ROOT}/app/*.cpp)
list(SORT files)

set(faults 0)
foreach(file ${files})
  fiar_layer_of(${file} layer)
  if(NOT layer)
    continue()
  endif()
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${FIAR_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  file(READ ${FIAR_ROOT}/${file} text)  # for line numbers
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(bracket ${CMAKE_MATCH_1})
    set(target ${CMAKE_MATCH_2})
    if(bracket STREQUAL "\"" AND NOT target MATCHES "/")
      set(target ${dir}/${target})
    endif()
    fiar_layer_of(${target} target_layer)
    if(NOT target_layer OR target_layer IN_LIST FIAR_SEES_${layer})
      continue()
    endif()
    string(FIND "${text}" "${line}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks number)
    math(EXPR number "${number} + 1")
    string(REPLACE ";" " " sees "${FIAR_SEES_${layer}}")
    message("${file}:${number}: includes ${target} (${target_layer}); ${layer} may include only: ${sees}")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()

list(LENGTH files count)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) reach a layer above their own (cmake/Layers.cmake)")
endif()
message("${count} files: every include stays within its layer and the layers below")
