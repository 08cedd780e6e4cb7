# Runs one case of the chemistry program's end-to-end tests:
# cmake -DVEK_EXE=... -DIONRA_EXE=... -DREGISTA_EXE=... -DINSTALL=... -DSAMPLES=... -DDATA=... -DCASE=... -DHERE=... -DWORK=... -DSNAP=... -DSUPPORT=... -P run.cmake
#
# A case (cases/<case>.cmake) runs the shell or ionra with ionra_run on a
# data base copied from the built template, with a playback script and the
# transcript it must leave (both with the placeholders below), and checks
# the files it leaves.
#   @BIN@      the folder of the shell, ionra and regista
#   @DB@       the data base
#   @WORK@     the case's folder (the programs' current folder)
#   @SAMPLES@  the folder of the sample files (samples/)
#   @OLD@      an old sample file of three samples, tests/data/ionra/samples.che
#   @SNAP@     the picture of ionra kept in the build tree (its name without
#              ".png"; a case adds what it shows)
#   @INSTALL@  the installation ($VEK)
cmake_minimum_required(VERSION 3.25)
include(${SUPPORT}/playback.cmake)

set(DB ${WORK}/data/WELLS.VEK)
set(OLD ${DATA}/ionra/samples.che)
set(WINDIR ${WORK}/windir)

function(ionra_fail)
  message(FATAL_ERROR "${CASE}: ${ARGV}")
endfunction()

function(ionra_fill text out)
  playback_fill("${text}" filled BIN DB WORK SAMPLES OLD SNAP INSTALL)
  set(${out} "${filled}" PARENT_SCOPE)
endfunction()

playback_workspace(WORK ${WORK} WINDIR ${WINDIR} DB ${DB} INSTALLATION ${INSTALL} PRINTS ${WORK}/report.pdf
  PROGRAMS ${VEK_EXE} ${IONRA_EXE} ${REGISTA_EXE})

# ionra_run(<name> SCRIPT <text> TRANSCRIPT <text> [PROGRAM vek|ionra] [ARGS ...])
# runs the shell (the default; starts followed) or ionra with the
# arguments; the transcript must be exactly the text.
# Only the shell's starts are followed: ionra's own restart of the shell is
# only named in the transcript.
function(ionra_run name)
  playback_case_run(${name} FILL BIN DB WORK SAMPLES OLD SNAP INSTALL FOLLOW_ONLY_SHELL ${ARGN})
endfunction()

# ionra_refused(<name> SCRIPT <text> ERROR <text>) runs ionra on a data base
# of its own (a failed run leaves it in use), where the script must fail
# (status 3) with the text in its message.
function(ionra_refused name)
  cmake_parse_arguments(R "" "SCRIPT;ERROR" "" ${ARGN})
  ionra_fill("${R_SCRIPT}" script)
  set(db ${WORK}/data/${name}.VEK)
  file(COPY_FILE ${INSTALL}/vek.000 ${db})
  playback_refused(${name} WORK ${WORK} WINDIR ${WINDIR} INSTALLATION ${INSTALL} SCRIPT "${script}"
    EXPECT "${R_ERROR}" COMMAND ${BIN}/ionra ${db} Chemistry)
endfunction()

function(ionra_expect_setting key expected)
  playback_setting(${WINDIR} ${key} value)
  if(NOT value STREQUAL expected)
    ionra_fail("${key} in VEK.INI is '${value}', not '${expected}'")
  endif()
endfunction()

include(${HERE}/cases/${CASE}.cmake)
message(STATUS "${CASE}: as expected")
