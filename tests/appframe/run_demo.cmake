# Runs the demo program of the application base under playback in a folder
# of its own, next to a stand-in for the shell, and checks what it leaves:
# cmake -DPROGRAM=... -DCASE=session|notabase -DSCRIPT=... -DUNITS=... -DWORK=... -P run_demo.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/install)
# Program starts look next to the running program: the shell "vek" lies
# there (under playback it is only named in the transcript, not run).
file(COPY ${PROGRAM} DESTINATION ${WORK}/bin)
get_filename_component(exe ${PROGRAM} NAME)
file(WRITE ${WORK}/bin/vek "#!/bin/sh\nexit 0\n")
file(CHMOD ${WORK}/bin/vek PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(COPY ${UNITS} DESTINATION ${WORK}/install)

set(db "${WORK}/my wells.VEK")
if(CASE STREQUAL "notabase")
  file(WRITE ${db} "not a data base\n")
endif()
file(READ ${SCRIPT} script)
string(REPLACE "@DB@" "${db}" script "${script}")
file(WRITE ${WORK}/script.txt "${script}")

set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{VEK_PLAYBACK} ${WORK}/script.txt)
set(ENV{VEK_PLAYBACK_TIMEOUT} 10)
unset(ENV{VEK_PLAYBACK_FOLLOW})
set(ENV{VEK_TRANSCRIPT} ${WORK}/transcript.txt)
set(ENV{VEK_WINDIR} ${WORK})
set(ENV{VEK} ${WORK}/install)
execute_process(COMMAND ${WORK}/bin/${exe} "${db}=4660" Chemistry
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${exe} (${CASE}): status ${status}\n${out}\n${err}")
endif()

# The program restarted the shell with "*" as it ended.
file(REAL_PATH ${WORK}/bin bin)
file(STRINGS ${WORK}/transcript.txt transcript)
list(GET transcript -1 last)
if(NOT last STREQUAL "start ${bin}/vek *")
  message(FATAL_ERROR "the last line of the transcript is not the restart of the shell:\n${last}")
endif()

if(CASE STREQUAL "notabase")
  file(READ ${db} content)
  if(NOT content STREQUAL "not a data base\n")
    message(FATAL_ERROR "the file that is not a data base was changed")
  endif()
else()
  # "Object Base V.2" at 0, the in-use marker at 50 cleared.
  file(READ ${db} header LIMIT 15 HEX)
  file(READ ${db} marker OFFSET 50 LIMIT 4 HEX)
  if(NOT header STREQUAL "4f626a656374204261736520562e32" OR NOT marker STREQUAL "00000000")
    message(FATAL_ERROR "the data base is not a closed data base: header '${header}', marker ${marker}")
  endif()
endif()
message(STATUS "${CASE}: as expected")
