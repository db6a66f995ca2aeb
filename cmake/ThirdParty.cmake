# Header-only and system libraries, found the same way natively and for the web.
#
# Emscripten must never see /usr/include as a whole (its libc would clash with the
# host's), so the header-only libraries are staged into a folder of their own.
if(EMSCRIPTEN)
  set(KF_STAGED_INCLUDE "${CMAKE_BINARY_DIR}/staged-include")
  file(MAKE_DIRECTORY "${KF_STAGED_INCLUDE}")
  foreach(lib nlohmann glm stb)
    if(NOT EXISTS "${KF_STAGED_INCLUDE}/${lib}")
      file(CREATE_LINK "/usr/include/${lib}" "${KF_STAGED_INCLUDE}/${lib}" SYMBOLIC)
    endif()
  endforeach()
  add_library(kf_thirdparty INTERFACE)
  target_include_directories(kf_thirdparty SYSTEM INTERFACE "${KF_STAGED_INCLUDE}")
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(glm REQUIRED)
  find_package(Threads REQUIRED)
  add_library(kf_thirdparty INTERFACE)
  target_link_libraries(kf_thirdparty INTERFACE nlohmann_json::nlohmann_json glm::glm Threads::Threads)
endif()
target_compile_definitions(kf_thirdparty INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
