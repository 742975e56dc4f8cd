# The build refuses an include that points up the layers: before a layer library compiles,
# scripts/check-layers reads its folders' includes, and a fault stops the build with the file,
# the line and the include. SORVANE_LAYERS_ROOT is the tree the layers live in.
set(SORVANE_CHECK_LAYERS "${CMAKE_CURRENT_LIST_DIR}/../scripts/check-layers")
if(NOT DEFINED SORVANE_LAYERS_ROOT)
  set(SORVANE_LAYERS_ROOT "${PROJECT_SOURCE_DIR}")
endif()

# sorvane_layer_check(target folder...): target compiles only once its folders' includes pass.
function(sorvane_layer_check target)
  set(_folders "")
  set(_files "")
  foreach(_folder ${ARGN})
    file(RELATIVE_PATH _relative "${SORVANE_LAYERS_ROOT}" "${_folder}")
    list(APPEND _folders "${_relative}")
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${_folder}/*.h" "${_folder}/*.cpp")
    list(APPEND _files ${_found})
  endforeach()
  set(_stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.layers.stamp")
  add_custom_command(OUTPUT "${_stamp}"
    COMMAND "${SORVANE_CHECK_LAYERS}" "${SORVANE_LAYERS_ROOT}" ${_folders}
    COMMAND "${CMAKE_COMMAND}" -E touch "${_stamp}"
    DEPENDS "${SORVANE_CHECK_LAYERS}" ${_files}
    COMMENT "Checking that the includes of ${target} point down the layers"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS "${_stamp}")
  add_dependencies(${target} ${target}_layers)
endfunction()
