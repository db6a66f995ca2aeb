# Run as a script: cmake -DOUTPUT=<file.cpp> -DNAMESPACE=<ns> -DBASE=<dir> -DFILES="<a;b;...>" -P EmbedFiles.cmake
# Writes a source that holds every file's text, found by its path below BASE
# ("state/economy.json"); without BASE, by its file name.
set(body "// Generated from content/data at build time; edit the JSON files, not this.\n#include <map>\n#include <string>\n\nnamespace ${NAMESPACE} {\n\nconst std::map<std::string, std::string>& EmbeddedFiles() {\n    static const std::map<std::string, std::string> files = {\n")
foreach(file ${FILES})
  if(BASE)
    file(RELATIVE_PATH name "${BASE}" "${file}")
  else()
    get_filename_component(name "${file}" NAME)
  endif()
  file(READ "${file}" content HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${content}")
  string(APPEND body "        {\"${name}\", std::string(\"${escaped}\", sizeof(\"${escaped}\") - 1)},\n")
endforeach()
string(APPEND body "    };\n    return files;\n}\n\n}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.new" "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE "${OUTPUT}.new")
