# kf_add_layer(<target> <dir> DEPENDS <libs...>): a static library of every source of one
# layer folder. A layer without sources yet is an interface library, so the tree builds
# while it fills up.
function(kf_add_layer target dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  kf_glob_sources(sources "${dir}")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE kf_warnings)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()
