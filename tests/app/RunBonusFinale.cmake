# Plays a fresh game started at the track's first bonus sector with a checked-in touch script:
# the run cuts through the bonus groups and reaches the high-score tower, climbs it with the
# heat of its kills and saves the best height; the finale's end levels up and opens the
# claim-more-money offer, whose close button opens the forge; an ore is bought there, the
# forge is released and played, and the next run starts at the sector after the bonus one.
# cmake -DAPP=<kovren-forge> -DWORK=<folder> -DSCRIPT=<touch script> -P RunBonusFinale.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${APP}" run --frames 2300 --data-dir "${WORK}" --input "${SCRIPT}" --start-sector GoldRush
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
# The finale counts its bonus sector and levels up a normal one; the next run is on the
# sector after the bonus one.
foreach(line "level: 2" "sector: 1 (1 passed)" "track: TimberCut (Level), bonus 1, boss 0")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${line}' in the output:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
