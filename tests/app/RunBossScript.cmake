# Plays the headless game from a fresh data folder on the first boss sector (--start-sector
# IronKeep) with a checked-in touch script: the finger runs up the middle, sways the blade in
# and out of the boss's trunk and steps out of the warning zone at each strike. The default
# sword beats the boss (its reward is paid) and the runner goes on through the sector's door
# into the bonus sector that follows it.
# cmake -DAPP=<kovren-forge> -DWORK=<folder> -DSCRIPT=<touch script> -P RunBossScript.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${APP}" run --frames 1000 --data-dir "${WORK}" --start-sector IronKeep --input "${SCRIPT}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kovren-forge exited with ${rc}\n${out}\n${err}")
endif()
# The solid boss holds the runner until it dies: passing the door means it fell.
if(NOT out MATCHES "sector: [0-9]+ \\(1 passed\\)" OR NOT out MATCHES "track: GoldRush")
  message(FATAL_ERROR "expected the runner through the boss sector's door:\n${out}")
endif()
if(NOT out MATCHES "money: ([0-9]+)" OR CMAKE_MATCH_1 LESS 100)
  message(FATAL_ERROR "expected the boss's reward of 100 paid:\n${out}")
endif()
file(REMOVE_RECURSE "${WORK}")
