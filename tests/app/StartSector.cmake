# --start-sector: a fresh game starts the track at the named sector template, and an unknown
# name stops with exit 2 and the list of the sectors.
# cmake -DAPP=<kovren-forge> -DWORK=<folder> -P StartSector.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${APP}" run --frames 300 --data-dir "${WORK}" --start-sector GoldRush
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kovren-forge exited with ${rc}\n${out}\n${err}")
endif()
if(NOT out MATCHES "track: GoldRush \\(Bonus\\)" OR NOT out MATCHES "sector: 0 \\(0 passed\\)")
  message(FATAL_ERROR "expected the run to start at GoldRush with the counters of a fresh game:\n${out}")
endif()

execute_process(COMMAND "${APP}" run --frames 10 --data-dir "${WORK}" --start-sector NoSuchSector
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "no sector template is named 'NoSuchSector'" OR NOT err MATCHES "GoldRush, ")
  message(FATAL_ERROR "unknown --start-sector: exit ${rc}, stderr: ${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
