# Where the headless command keeps its data when no --data-dir is given: never in the
# working directory. A relative XDG_DATA_HOME is ignored; without a usable home the command
# stops with an error that names --data-dir.
# cmake -DAPP=<kovren-forge> -DWORK=<folder> -P DataFolder.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/cwd" "${WORK}/home" "${WORK}/xdg")

function(run_in_cwd out_rc out_err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} "${APP}" run --frames 1
                  WORKING_DIRECTORY "${WORK}/cwd" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_err} "${err}" PARENT_SCOPE)
  file(GLOB left "${WORK}/cwd/*")
  if(left)
    message(FATAL_ERROR "with ${ARGN} the command wrote into the working directory: ${left}\n${out}\n${err}")
  endif()
endfunction()

# An absolute XDG_DATA_HOME is used.
run_in_cwd(rc err "XDG_DATA_HOME=${WORK}/xdg" "HOME=${WORK}/home")
if(NOT rc EQUAL 0 OR NOT IS_DIRECTORY "${WORK}/xdg/kovren-forge")
  message(FATAL_ERROR "absolute XDG_DATA_HOME: exit ${rc}, no ${WORK}/xdg/kovren-forge\n${err}")
endif()

# A relative one is ignored: the home's .local/share is used instead.
run_in_cwd(rc err "XDG_DATA_HOME=relative/xdg" "HOME=${WORK}/home")
if(NOT rc EQUAL 0 OR NOT IS_DIRECTORY "${WORK}/home/.local/share/kovren-forge")
  message(FATAL_ERROR "relative XDG_DATA_HOME: exit ${rc}, no ${WORK}/home/.local/share/kovren-forge\n${err}")
endif()

# No usable home (empty, relative or unset, and no usable XDG_DATA_HOME): a clear error.
foreach(home "HOME=" "HOME=relative-home" "--unset=HOME")
  run_in_cwd(rc err --unset=XDG_DATA_HOME "${home}")
  if(NOT rc EQUAL 2 OR NOT err MATCHES "--data-dir")
    message(FATAL_ERROR "${home}: exit ${rc}, stderr: ${err}")
  endif()
endforeach()

# --data-dir needs no home at all.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=HOME "${APP}" run --frames 1 --data-dir "${WORK}/given"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT IS_DIRECTORY "${WORK}/given")
  message(FATAL_ERROR "--data-dir without a home: exit ${rc}\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
