# The include check run over a small tree (upward/) with eight deliberate upward includes
# beside includes each layer may make: it must fail, name exactly those eight, and no other.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DFIAR_ROOT=${CMAKE_CURRENT_LIST_DIR}/upward
                        -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckLayerIncludes.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(expected
  "app/cli/UsesGame.h:4: includes game/play/root/GameManager.h (game)"
  "framework/UsesNet.h:4: includes platform/net/HttpClient.h (platform_net)"
  "game/board/Board.h:5: includes game/play/root/GameManager.h (game)"
  "game/search/BoardGrid.h:5: includes game/board/Board.h (board)"
  "game/play/screens/UsesStandIn.h:4: includes standins/services/ServiceWorker.h (standins)"
  "game/rules/Spaced.h:3: includes game/play/root/GameManager.h (game)"
  "platform/core/Upward.h:3: includes framework/Payload.h (framework)"
  "platform/core/UsesStandIn.h:4: includes standins/ads/MobileAds.h (standins)"
  "8 include(s) reach a layer above their own")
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
if(NOT count EQUAL 8)
  message(FATAL_ERROR "Expected 8 upward includes, the check names ${count}:\n${out}")
endif()
