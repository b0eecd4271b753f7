cmake_minimum_required(VERSION 3.25)
# Run as a test: cmake -DSOURCE_DIR=<src> -DLAYERS=<folder;...> -P CheckLayers.cmake
# The include roots stop a layer from naming a folder it may not use; this
# closes the two ways around them: a relative include that climbs out of the
# folder, and a folder of src/ that no layer builds.
file(GLOB entries LIST_DIRECTORIES true ${SOURCE_DIR}/*)
set(problems "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${entry})
    get_filename_component(folder ${entry} NAME)
    if(NOT folder IN_LIST LAYERS)
      string(APPEND problems "src/${folder} belongs to no layer\n")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
foreach(source IN LISTS sources)
  file(STRINGS ${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
  if(climbing)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(APPEND problems "src/${name}: ${climbing}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Layer rule broken:\n${problems}")
endif()
