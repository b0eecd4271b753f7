# The program's code is a stack of layers, one static library per folder of
# src/: formats and platform at the bottom, the shell's shared services above
# them, one library per tool group, and start-up with the main window on top.
#
# A layer sees only its own folder and the folders it is declared to use: its
# include root (build/layers/<folder>/) holds links to exactly those folders,
# so `#include "colours/..."` in a tool that may not use the colours tool
# fails to compile with "No such file or directory". Linking a layer passes
# its include root on, so what a layer may use it may also hand up.

set(TOLVARO_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# tolvaro_layer(<folder> [USES <folder>...] [LIBRARIES <target>...])
# Makes the library tolvaro<folder> from src/<folder>/, linking the libraries
# of the folders it uses.
function(tolvaro_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "USES;LIBRARIES")
  set(target tolvaro${folder})
  set(root ${TOLVARO_LAYER_ROOT}/${folder})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(seen IN LISTS folder LAYER_USES)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${seen} ${root}/${seen} SYMBOLIC)
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  foreach(used IN LISTS LAYER_USES)
    target_link_libraries(${target} PUBLIC tolvaro${used})
  endforeach()
  target_link_libraries(${target} PUBLIC ${LAYER_LIBRARIES})
  tolvaro_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY TOLVARO_LAYERS ${folder})
endfunction()

# After every layer is declared: the test that no source climbs out of its
# layer with a relative include and no folder of src/ is left out.
function(tolvaro_layer_check)
  get_property(layers GLOBAL PROPERTY TOLVARO_LAYERS)
  add_test(NAME layers/includes
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src "-DLAYERS=${layers}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
endfunction()
