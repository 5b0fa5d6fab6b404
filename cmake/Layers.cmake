# The layers of the program: every folder under src/, from the bottom up, with the folders its
# files may include. The build takes each library's folders from here, and a test per folder
# (layers.<folder>, tests/LayerIncludes.cmake) checks every include of this program's headers
# against it; plx_core's folders are also checked for Qt headers.
#
#   plx_layer(<folder> <CORE|GUI> [ONLY <folder>...] [NOT <folder>...] [UP <folder> <reason>]...)
#
# A folder may include itself and every folder listed before it, except that ONLY narrows that to
# the folders named and NOT leaves out one that stands on the same step. UP lets a folder include
# one listed after it, with the reason in a line: only where the logic's own design ties two
# subsystems together. A folder's files are those under it that no folder of its own in the table
# holds. main.cpp is the program.
#
# A lower folder that must reach a higher one declares an interface that the higher one
# implements and the start-up installs (startup/ for the logic, app/ for the interface).

set(PLX_LAYERS "")
set(PLX_LAYER_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../src")
get_filename_component(PLX_LAYER_SOURCE_DIR "${PLX_LAYER_SOURCE_DIR}" ABSOLUTE)

function(plx_layer folder library)
  if(NOT library MATCHES "^(CORE|GUI)$")
    message(FATAL_ERROR "plx_layer(${folder}): the library is CORE or GUI, not ${library}")
  endif()
  if(folder IN_LIST PLX_LAYERS)
    message(FATAL_ERROR "plx_layer(${folder}): listed twice")
  endif()
  # The arguments are read one by one: a reason is one argument, whatever it holds.
  set(only "")
  set(not "")
  set(up "")
  set(mode "")
  set(reasonDue FALSE)
  set(arguments "")
  if(ARGC GREATER 2)
    math(EXPR last "${ARGC} - 1")
    set(arguments RANGE 2 ${last})
  endif()
  foreach(i ${arguments})
    set(arg "${ARGV${i}}")
    if(reasonDue)
      if(NOT arg MATCHES "[a-z]")
        message(FATAL_ERROR "plx_layer(${folder}): UP needs a reason for each folder")
      endif()
      set(reasonDue FALSE)
    elseif(arg MATCHES "^(ONLY|NOT|UP)$")
      set(mode ${arg})
    elseif(mode STREQUAL "ONLY" OR mode STREQUAL "NOT")
      if(NOT arg IN_LIST PLX_LAYERS)
        message(FATAL_ERROR "plx_layer(${folder}): ${arg} is not listed below it")
      endif()
      string(TOLOWER ${mode} list)
      list(APPEND ${list} ${arg})
    elseif(mode STREQUAL "UP")
      list(APPEND up ${arg})
      set(reasonDue TRUE)
    else()
      message(FATAL_ERROR "plx_layer(${folder}): ${arg} is neither ONLY, NOT nor UP")
    endif()
  endforeach()
  if(reasonDue)
    message(FATAL_ERROR "plx_layer(${folder}): UP needs a reason for each folder")
  endif()
  set(allowed ${PLX_LAYERS})
  if(only)
    set(allowed ${only})
  endif()
  if(not)
    list(REMOVE_ITEM allowed ${not})
  endif()
  list(APPEND allowed ${folder} ${up})
  set(PLX_LAYERS ${PLX_LAYERS} ${folder} PARENT_SCOPE)
  set(PLX_LAYER_${folder}_LIBRARY ${library} PARENT_SCOPE)
  set(PLX_LAYER_${folder}_ALLOWED ${allowed} PARENT_SCOPE)
  set(PLX_LAYER_${folder}_UP ${up} PARENT_SCOPE)
endfunction()

# ---- plx_core: the logic, no Qt ----------------------------------------------------------------

plx_layer(platform/core CORE)
# Geometry, colour, style and font substitution: values the model keeps and the interface draws.
plx_layer(graphics CORE)
plx_layer(foundation CORE)
plx_layer(model CORE
  UP attributes "notes hold attribute values; a document its attribute registry and value pool"
  UP document "a document holds its preferences, colours and macros; notes write their own XML"
  UP action "a document holds its agents, rules, stamps and errors; notes run actions, queries")
plx_layer(attributes CORE
  UP document "preference attributes are the document's preferences; initial ones read its files"
  UP action "string values evaluate expressions; action values and specs hold compiled actions")
plx_layer(document CORE
  UP action "the document object runs its dispatchers, and its file holds the stamps")
plx_layer(action CORE)
plx_layer(editing CORE)
plx_layer(export CORE)
plx_layer(import CORE)
plx_layer(startup CORE)

# ---- plx_gui: the interface, in this order from the bottom --------------------------------------

# The platform stand-ins use nothing of the program above them.
plx_layer(platform/qt GUI ONLY platform/core)
plx_layer(drawing/paint GUI)
plx_layer(widgets GUI)
plx_layer(drawing/layout GUI)
plx_layer(drawing/links GUI)
plx_layer(mapview GUI)
plx_layer(mapdraw GUI)
plx_layer(mapinteraction GUI)
plx_layer(views GUI)
plx_layer(browser GUI)
plx_layer(textpane GUI)
plx_layer(inspectors GUI)
# The document window and its coordinator (windows/coordinator/), which reach each other; the
# folders below reach the coordinator through the interfaces mapview declares for it.
plx_layer(windows GUI)
plx_layer(app GUI)
plx_layer(main.cpp GUI)

# The files of a layer (headers and sources), as absolute paths.
function(plx_layer_files folder out)
  if(folder MATCHES "\\.cpp$")
    set(${out} "${PLX_LAYER_SOURCE_DIR}/${folder}" PARENT_SCOPE)
    return()
  endif()
  # A build looks again when files come or go; the check run as a script looks every time.
  set(again "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(again CONFIGURE_DEPENDS)
  endif()
  file(GLOB_RECURSE files ${again} "${PLX_LAYER_SOURCE_DIR}/${folder}/*.h"
       "${PLX_LAYER_SOURCE_DIR}/${folder}/*.cpp")
  foreach(other IN LISTS PLX_LAYERS)
    if(other MATCHES "^${folder}/")
      list(FILTER files EXCLUDE REGEX "^${PLX_LAYER_SOURCE_DIR}/${other}/")
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The table folder that holds a path relative to src/ (the longest that does), or empty.
function(plx_layer_of path out)
  set(found "")
  foreach(folder IN LISTS PLX_LAYERS)
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" best)
    if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER best)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
