# kf_add_header_check(<target> DIRS <folders...> LINK <libraries...>): an object library
# with one generated source per header under the given folders (relative to the project
# root). Each source includes its header and nothing else, twice: a header that leans on
# what its includers happened to include before it, or that lacks its include guard, fails
# the build here instead of in whichever file includes it first one day.
#
# As with sources, "*_native.h" is left out of the web build and "*_web.h" out of the
# native one.
function(kf_add_header_check target)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/${dir}/*.h")
    list(FILTER headers EXCLUDE REGEX "(^|/)node_modules/")
    if(EMSCRIPTEN)
      list(FILTER headers EXCLUDE REGEX "_native\\.h$")
    else()
      list(FILTER headers EXCLUDE REGEX "_web\\.h$")
    endif()
    foreach(header ${headers})
      set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}/${header}.cpp")
      # Rewritten only when the text changes, so a reconfigure rebuilds nothing.
      file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
      list(APPEND sources "${source}")
    endforeach()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_LINK} kf_warnings)
endfunction()
