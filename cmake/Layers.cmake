# The libraries: one folder each, and what each links. Read by the build (CMakeLists.txt makes
# one library per row from every .cpp under its folder, the folders of other rows left out) and
# by the include check (cmake/CheckLayerIncludes.cmake, the ctest `layer_includes`). A file
# belongs to the row whose folder is the longest start of its path; it may include files of its
# own row and of every row its row links, directly or through others. Tests and benchmarks may
# include anything.
#
# Each arrow reads "links" (docs/ARCHITECTURE.md draws the same):
#   app/ -> app/script/ -> game/play/ -> sdk/ -> framework/ -> platform/ -> platform/escape/
#   app/ -> app/cli/ -> game/search/ -> platform/escape/
#   game/play/ -> game/board/ -> game/rules/ -> framework/, game/search/
#   sdk/ -> platform/net/, platform/video/, standins/ (the SDK's own use) -> platform/
#
# Each row: name|folder|the names it links (comma-separated, may be empty). A name marked "~" is
# linked for the row's own use only: the rows above it do not see it, although the row's
# headers may include it.
set(FIAR_LAYERS
  "escape|platform/escape|"
  "platform|platform|escape"
  "platform_net|platform/net|platform"
  "platform_video|platform/video|platform"
  "standins|standins|platform"
  "framework|framework|platform"
  "sdk|sdk|framework,platform_net,platform_video,~standins"
  "search|game/search|escape"
  "rules|game/rules|framework,search"
  "board|game/board|rules"
  "game|game/play|sdk,board"
  "cli|app/cli|search,escape"
  "script|app/script|game"
  "app|app|game,cli,script")

# Splits the rows into FIAR_LAYER_NAMES and, per name, FIAR_FOLDER_<name> and FIAR_LINKS_<name>.
set(FIAR_LAYER_NAMES "")
foreach(row ${FIAR_LAYERS})
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 folder)
  list(LENGTH parts count)
  set(links "")
  if(count GREATER 2)
    list(GET parts 2 links)
    string(REPLACE "," ";" links "${links}")
  endif()
  set(own "")
  set(shared "")
  foreach(link ${links})
    if(link MATCHES "^~(.*)")
      list(APPEND own ${CMAKE_MATCH_1})
    else()
      list(APPEND shared ${link})
    endif()
  endforeach()
  list(APPEND FIAR_LAYER_NAMES ${name})
  set(FIAR_FOLDER_${name} ${folder})
  set(FIAR_LINKS_${name} ${shared} ${own})
  set(FIAR_SHARED_LINKS_${name} ${shared})
endforeach()

# FIAR_SEES_<name>: the row itself, everything it links, and what those link, directly or not,
# but for what they link for their own use.
foreach(name ${FIAR_LAYER_NAMES})
  set(seen ${name} ${FIAR_LINKS_${name}})
  set(todo ${FIAR_LINKS_${name}})
  while(todo)
    list(POP_FRONT todo next)
    foreach(further ${FIAR_SHARED_LINKS_${next}})
      if(NOT further IN_LIST seen)
        list(APPEND seen ${further})
        list(APPEND todo ${further})
      endif()
    endforeach()
  endwhile()
  set(FIAR_SEES_${name} ${seen})
endforeach()

# FIAR_NESTED_<name>: the folders of other rows inside this row's folder (their files are theirs).
foreach(name ${FIAR_LAYER_NAMES})
  set(nested "")
  foreach(other ${FIAR_LAYER_NAMES})
    if(NOT other STREQUAL name AND FIAR_FOLDER_${other} MATCHES "^${FIAR_FOLDER_${name}}/")
      list(APPEND nested ${FIAR_FOLDER_${other}})
    endif()
  endforeach()
  set(FIAR_NESTED_${name} ${nested})
endforeach()

# The row of a file given by its path from the source root; empty for a path outside them
# (tests, benchmarks, tools, the standard library).
function(fiar_layer_of path out)
  set(best "")
  set(best_length 0)
  foreach(name ${FIAR_LAYER_NAMES})
    set(folder ${FIAR_FOLDER_${name}})
    string(LENGTH "${folder}" length)
    if(path MATCHES "^${folder}/" AND length GREATER best_length)
      set(best ${name})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()
