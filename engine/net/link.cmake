# libcurl carries the native HTTP client; the web build uses the browser's fetch.
if(NOT EMSCRIPTEN)
  find_package(CURL REQUIRED)
  target_link_libraries(kf_engine PUBLIC CURL::libcurl)
endif()
