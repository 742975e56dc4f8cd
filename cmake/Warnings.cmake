# Warnings on for our own code; third-party headers come in as system includes.
function(sorvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # The sanitizer build uses clang, which also warns of a long string literal wrapped over two
  # lines in a list, as the formatter wraps them.
  if(SORVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-string-concatenation)
  endif()
endfunction()

# A static library of one layer folder: every .cpp in the given folders and the folders below them.
# A folder without sources yet still gives a library, so the link graph stays the same. It
# compiles only when its includes point down (Layers.cmake).
function(sorvane_layer_library target)
  set(_sources "")
  foreach(_folder ${ARGN})
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${_folder}/*.cpp")
    list(APPEND _sources ${_found})
  endforeach()
  if(NOT _sources)
    set(_placeholder "${CMAKE_BINARY_DIR}/placeholders/${target}.cpp")
    file(WRITE "${_placeholder}" "// ${target} has no sources yet\n")
    set(_sources "${_placeholder}")
  endif()
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  sorvane_warnings(${target})
  sorvane_layer_check(${target} ${ARGN})
endfunction()
