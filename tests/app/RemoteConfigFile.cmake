# --remote-config must name a regular file: a FIFO, a folder or a missing path is a clear
# error at once (exit 2), never a start-up that waits for ever.
# cmake -DAPP=<kovren-forge> -DWORK=<folder> -P RemoteConfigFile.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/folder")
execute_process(COMMAND mkfifo "${WORK}/remote.fifo" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${rc}")
endif()

foreach(path remote.fifo folder missing.json)
  execute_process(COMMAND "${APP}" run --frames 1 --data-dir "${WORK}/data" --remote-config "${WORK}/${path}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "--remote-config")
    message(FATAL_ERROR "--remote-config ${path}: exit ${rc}, stderr: ${err}")
  endif()
endforeach()

file(WRITE "${WORK}/remote.json" "{\"v3_purchase_ore_button_economy\": \"\"}")
execute_process(COMMAND "${APP}" run --frames 1 --data-dir "${WORK}/data" --remote-config "${WORK}/remote.json"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a regular remote config: exit ${rc}\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
