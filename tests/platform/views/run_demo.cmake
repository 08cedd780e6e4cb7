# Runs the demo program with a playback script and checks its exit status:
# cmake -DPROGRAM=... -DSCRIPT=... -DSTATUS=... -DWORK=... -P run_demo.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{VEK_PLAYBACK} ${SCRIPT})
set(ENV{VEK_PLAYBACK_TIMEOUT} 5)
set(ENV{VEK_TRANSCRIPT} ${WORK}/transcript.txt)
set(ENV{VEK_WINDIR} ${WORK})
execute_process(COMMAND ${PROGRAM}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "${PROGRAM} with ${SCRIPT}: status ${status}, expected ${STATUS}\n${out}\n${err}")
endif()
if(STATUS STREQUAL 3 AND NOT err MATCHES "playback: ")
  message(FATAL_ERROR "a failed playback must say why on stderr; it said:\n${err}")
endif()
message(STATUS "status ${status} as expected\n${err}")
