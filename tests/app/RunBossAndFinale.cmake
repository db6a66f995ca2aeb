# Plays a fresh game from the track's first boss sector (--start-sector IronKeep) with a
# checked-in touch script: the default sword beats the boss (its reward is paid, the next boss
# level saved) and runs on through the door into the bonus sector that follows it; the run cuts
# through the bonus groups, reaches the high-score tower and climbs it with the heat of its
# kills, saving the best height; the finale's end levels up and opens the claim-more-money
# offer, whose close button opens the forge; an ore is bought there, the forge is released and
# played, and the next run starts at the sector after the bonus one.
# cmake -DAPP=<kovren-forge> -DWORK=<folder> -DSCRIPT=<touch script> -P RunBossAndFinale.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${APP}" run --frames 2500 --data-dir "${WORK}" --input "${SCRIPT}" --start-sector IronKeep
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kovren-forge exited with ${rc}\n${out}\n${err}")
endif()
if(err MATCHES "nothing is at")
  message(FATAL_ERROR "a named point was not found (the offer's close button, a forge button):\n${err}")
endif()
if(NOT out MATCHES "best height: ([0-9.]+)" OR CMAKE_MATCH_1 LESS_EQUAL 2.5)
  message(FATAL_ERROR "expected a best height above the runner's start from the climb:\n${out}")
endif()
# The boss's reward of 100 is paid; one ore of 10 is bought in the forge.
if(NOT out MATCHES "money: ([0-9]+)" OR CMAKE_MATCH_1 LESS 100)
  message(FATAL_ERROR "expected the boss's reward in the money:\n${out}")
endif()
# The door out of the boss sector counts the bonus sector it leads into, and the finale counts
# it once more and levels up a normal sector; the next run is on the sector after the bonus one.
foreach(line "level: 3" "sector: 1 (2 passed)" "track: TimberCut (Level), bonus 2, boss 0, boss level 1")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${line}' in the output:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
