# The layers and what each one may include, read by the build (each library's include
# folder, see FiarIncludeRoot in the top CMakeLists.txt) and by the include check
# (cmake/CheckLayerIncludes.cmake, the ctest `layer_includes`).
#
#   platform  <-  framework  <-  sdk  <-  game/rules  <-  game/screens  <-  app
#
# Beside that line: platform/net and platform/video are libraries of their own above the rest
# of platform (only the SDK uses them); the computer opponent's search (the files below) is a
# library that stands on nothing but the escaping of outside text, so `fourinrow-analyse`
# links it alone; the rules stand on framework and platform and need no SDK. Tests and
# benchmarks may include anything.

# The search library's files, relative to the source root.
set(FIAR_SEARCH_SOURCES game/search/Analyse.cpp game/search/BoardGrid.cpp game/search/ExactSolver.cpp
    game/search/MoveSearch.cpp game/search/OpeningBook.cpp game/search/OpeningBookData.cpp game/search/SearchBoard.cpp)
set(FIAR_SEARCH_HEADERS game/search/Analyse.h game/search/BitCount.h game/search/BoardGrid.h
    game/search/CellState.h game/search/Constant.h game/search/GridPos.h game/search/IRandomSource.h
    game/search/LevelAI.h game/search/MoveSearch.h game/search/SearchBoard.h game/search/SearchTable.h
    game/search/ExactSolver.h game/search/OpeningBook.h game/search/SolverPosition.h game/search/SolverTable.h)
set(FIAR_ESCAPE_FILES platform/escape/EscapeControl.h platform/escape/EscapeControl.cpp)

# What each layer may include (itself included).
set(FIAR_SEES_escape escape)
set(FIAR_SEES_platform escape platform)
set(FIAR_SEES_platform_net escape platform platform_net)
set(FIAR_SEES_platform_video escape platform platform_video)
set(FIAR_SEES_framework escape platform framework)
set(FIAR_SEES_sdk escape platform platform_net platform_video framework sdk)
set(FIAR_SEES_search escape search)
set(FIAR_SEES_rules escape platform framework search rules)
set(FIAR_SEES_screens escape platform platform_net platform_video framework sdk search rules screens)
set(FIAR_SEES_app escape platform platform_net platform_video framework sdk search rules screens app)

# The layer of a file given by its path from the source root; empty for a path outside the
# layers (tests, benchmarks, the standard library).
function(fiar_layer_of path out)
  set(layer "")
  if(path IN_LIST FIAR_ESCAPE_FILES)
    set(layer escape)
  elseif(path IN_LIST FIAR_SEARCH_SOURCES OR path IN_LIST FIAR_SEARCH_HEADERS)
    set(layer search)
  elseif(path MATCHES "^platform/net/")
    set(layer platform_net)
  elseif(path MATCHES "^platform/video/")
    set(layer platform_video)
  elseif(path MATCHES "^platform/")
    set(layer platform)
  elseif(path MATCHES "^framework/")
    set(layer framework)
  elseif(path MATCHES "^sdk/")
    set(layer sdk)
  elseif(path MATCHES "^game/rules/")
    set(layer rules)
  elseif(path MATCHES "^game/screens/")
    set(layer screens)
  elseif(path MATCHES "^app/")
    set(layer app)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()
