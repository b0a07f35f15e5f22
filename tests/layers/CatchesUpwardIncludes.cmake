# The include check run over a small tree (upward/) with five deliberate upward includes
# beside includes each layer may make: it must fail, name exactly those five, and no other.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DFIAR_ROOT=${CMAKE_CURRENT_LIST_DIR}/upward
                        -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckLayerIncludes.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(expected
  "framework/UsesNet.h:4: includes platform/net/HttpClient.h (platform_net)"
  "game/rules/Board.h:5: includes game/screens/GameState.h (screens)"
  "game/search/BoardGrid.h:5: includes game/rules/Board.h (rules)"
  "game/rules/Spaced.h:3: includes game/screens/GameManager.h (screens)"
  "platform/core/Upward.h:3: includes framework/Payload.h (framework)"
  "5 include(s) reach a layer above their own")
if(status EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with upward includes:\n${out}")
endif()
foreach(line ${expected})
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Missing from the check's output: ${line}\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "[^\n]*: includes " found "${out}")
list(LENGTH found count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "Expected 5 upward includes, the check names ${count}:\n${out}")
endif()
