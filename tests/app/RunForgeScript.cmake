# Plays the headless game from a fresh data folder with a checked-in touch script that names
# what it touches: a first run until the default sword breaks, then the forge (opened at
# frame 1500 as the end of a run opens it): buy an ore with the run's money, merge two pairs,
# put the level-2 ores into the power and durability slots, release, watch the melt, play,
# and a second run with the new sword through at least one more door.
# cmake -DAPP=<kovren-forge> -DWORK=<folder> -DSCRIPT=<touch script> -P RunForgeScript.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${APP}" run --frames 4500 --data-dir "${WORK}" --input "${SCRIPT}" --open-forge 1500
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kovren-forge exited with ${rc}\n${out}\n${err}")
endif()
if(err MATCHES "nothing is at")
  message(FATAL_ERROR "a named point was not found:\n${err}")
endif()
if(NOT out MATCHES "slots: durability 2, power 2, speed 0")
  message(FATAL_ERROR "expected the level-2 ores in the durability and power slots:\n${out}")
endif()
# The first run passes two doors with the default sword; the second, with the forged one, more.
if(NOT out MATCHES "sector: [0-9]+ \\(([0-9]+) passed\\)" OR CMAKE_MATCH_1 LESS 3)
  message(FATAL_ERROR "expected a door passed in the run after the forge:\n${out}")
endif()
foreach(file CoreSaveFile.kovren OreSaveFile.kovren)
  if(EXISTS "${WORK}/${file}")
    message(FATAL_ERROR "${file} must not be written before the tutorial is complete")
  endif()
endforeach()

# --open-forge takes a frame of at least 1.
execute_process(COMMAND "${APP}" run --frames 10 --data-dir "${WORK}/bad" --open-forge 0
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--open-forge")
  message(FATAL_ERROR "--open-forge 0: exit ${rc}, stderr: ${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
