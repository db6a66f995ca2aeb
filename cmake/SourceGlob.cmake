# kf_glob_sources(<out-var> <dir>): every .cpp under <dir>, minus the files meant for
# the other platform. "*_native.cpp" builds only natively, "*_web.cpp" only for the web.
function(kf_glob_sources out dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "_native\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_web\\.cpp$")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
