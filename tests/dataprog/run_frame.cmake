# Runs one case of the frame program's end-to-end tests:
# cmake -DFRAME=... -DTOOL=... -DSAMPLESTOOL=... -DTEMPLATE=... -DINSTALL=... -DSAMPLES=... -DCASE=... -DHERE=... -DWORK=... -DSNAP=... -DSUPPORT=... -P run_frame.cmake
#
# A case (cases/<case>.cmake) runs the program with frame_run on a copy of
# the template data base, with a playback script and the transcript it must
# leave (both with the placeholders below), and checks the files it leaves.
#   @BIN@    the folder of the program and the shell's stand-in
#   @DB@     the data base
#   @WORK@   the case's folder (the program's current folder)
#   @WELLS@  the sample wells, samples/wells.mas
#   @SNAP@   the picture kept in the build tree
#   @SNAPS@  the build tree's folder of kept pictures, for a case with more
cmake_minimum_required(VERSION 3.25)
include(${SUPPORT}/playback.cmake)

set(DB ${WORK}/WELLS.VEK)
set(WELLS ${SAMPLES}/wells.mas)
get_filename_component(SNAPS ${SNAP} DIRECTORY)

function(frame_fail)
  message(FATAL_ERROR "${CASE}: ${ARGV}")
endfunction()

function(frame_fill text out)
  playback_fill("${text}" filled BIN DB WORK WELLS SNAP SNAPS)
  set(${out} "${filled}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/windir)
file(COPY ${FRAME} DESTINATION ${WORK}/bin)
get_filename_component(exe ${FRAME} NAME)
# The shell the program starts as it ends: under playback only named.
file(WRITE ${WORK}/bin/vek "#!/bin/sh\nexit 0\n")
file(CHMOD ${WORK}/bin/vek PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(REAL_PATH ${WORK}/bin BIN)
file(COPY_FILE ${TEMPLATE} ${DB})

# frame_tool(<command> [words...]) on the data base's "MasterData"; the
# output in TOOL_OUTPUT.
function(frame_tool command)
  execute_process(COMMAND ${TOOL} ${command} ${DB} MasterData ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "0")
    frame_fail("dataprog_frametool ${command} ${ARGN}: status ${status}\n${out}${err}")
  endif()
  set(TOOL_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

function(frame_expect_tool expected command)
  frame_tool(${command} ${ARGN})
  string(STRIP "${TOOL_OUTPUT}" actual)
  frame_fill("${expected}" expected)
  string(STRIP "${expected}" expected)
  if(NOT actual STREQUAL expected)
    frame_fail("${command} ${ARGN}:\n--- expected\n${expected}\n--- actual\n${actual}\n---")
  endif()
endfunction()

function(frame_expect_setting key expected)
  playback_setting(${WORK}/windir ${key} value)
  if(NOT value STREQUAL expected)
    frame_fail("${key} in VEK.INI is '${value}', not '${expected}'")
  endif()
endfunction()

# frame_samples(<command> [words...]): vek_samples on the data base, as the
# run command stores the demo's samples.
function(frame_samples command)
  execute_process(COMMAND ${SAMPLESTOOL} ${DB} ${command} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "0")
    frame_fail("vek_samples ${command} ${ARGN}: status ${status}\n${out}${err}")
  endif()
endfunction()

# frame_run(<name> [CLASS <data class>] SCRIPT <text> TRANSCRIPT <text>):
# the program on the data base's "MasterData" or the class given; the
# transcript must be exactly the text.
function(frame_run name)
  cmake_parse_arguments(R "" "SCRIPT;TRANSCRIPT;CLASS" "" ${ARGN})
  if(NOT R_CLASS)
    set(R_CLASS MasterData)
  endif()
  frame_fill("${R_SCRIPT}" script)
  frame_fill("${R_TRANSCRIPT}" transcript)
  playback_run(${name} WORK ${WORK} WINDIR ${WORK}/windir INSTALLATION ${INSTALL}
    SCRIPT "${script}" TRANSCRIPT "${transcript}" COMMAND ${BIN}/${exe} ${DB} ${R_CLASS})
endfunction()

include(${HERE}/cases/${CASE}.cmake)
message(STATUS "${CASE}: as expected")
