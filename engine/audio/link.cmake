# The audio module plays through OpenAL: Emscripten's built-in one on the web, the
# system's (Debian libopenal-dev) natively.
if(EMSCRIPTEN)
  target_link_options(kf_engine PUBLIC -lopenal)
else()
  find_package(OpenAL REQUIRED)
  target_link_libraries(kf_engine PUBLIC OpenAL::OpenAL)
endif()
