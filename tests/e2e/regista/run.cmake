# Runs one case of the master data program's end-to-end tests:
# cmake -DVEK_EXE=... -DREGISTA_EXE=... -DINSTALL=... -DSAMPLES=... -DCASE=... -DHERE=... -DWORK=... -DSNAP=... -DSUPPORT=... -P run.cmake
#
# A case (cases/<case>.cmake) runs the shell or regista with regista_run on
# a data base copied from the built template, with a playback script and
# the transcript it must leave (both with the placeholders below), and
# checks the files it leaves.
#   @BIN@    the folder of the shell and regista
#   @DB@     the data base
#   @WORK@   the case's folder (the programs' current folder)
#   @WELLS@  the sample wells, samples/wells.mas
#   @SNAP@   the picture of regista kept in the build tree
#   @INSTALL@ the installation ($VEK)
cmake_minimum_required(VERSION 3.25)
include(${SUPPORT}/playback.cmake)

set(DB ${WORK}/data/WELLS.VEK)
set(WELLS ${SAMPLES}/wells.mas)
set(WINDIR ${WORK}/windir)

function(regista_fail)
  message(FATAL_ERROR "${CASE}: ${ARGV}")
endfunction()

function(regista_fill text out)
  playback_fill("${text}" filled BIN DB WORK WELLS SNAP INSTALL)
  set(${out} "${filled}" PARENT_SCOPE)
endfunction()

# The shell and regista side by side, so that each finds the other.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/data ${WINDIR})
file(COPY ${VEK_EXE} ${REGISTA_EXE} DESTINATION ${WORK}/bin)
file(REAL_PATH ${WORK}/bin BIN)
file(COPY_FILE ${INSTALL}/vek.000 ${DB})
file(WRITE ${WINDIR}/VEK.INI "[VEK]\nVEKDataBase=${DB}\n")
# Prints go to a PDF file.
file(WRITE ${WINDIR}/WIN.INI "[windows]\nDevice=PDF,${WORK}/report.pdf\n")

# regista_run(<name> SCRIPT <text> TRANSCRIPT <text> [PROGRAM vek|regista] [ARGS ...])
# runs the shell (the default; starts followed) or regista with the
# arguments; the transcript must be exactly the text.
function(regista_run name)
  cmake_parse_arguments(R "" "SCRIPT;TRANSCRIPT;PROGRAM" "ARGS" ${ARGN})
  regista_fill("${R_SCRIPT}" script)
  regista_fill("${R_TRANSCRIPT}" transcript)
  if(NOT R_PROGRAM)
    set(R_PROGRAM vek)
  endif()
  regista_fill("${R_ARGS}" args)
  playback_run(${name} WORK ${WORK} WINDIR ${WINDIR} INSTALLATION ${INSTALL} FOLLOW
    SCRIPT "${script}" TRANSCRIPT "${transcript}" COMMAND ${BIN}/${R_PROGRAM} ${args})
endfunction()

function(regista_expect_setting key expected)
  playback_setting(${WINDIR} ${key} value)
  if(NOT value STREQUAL expected)
    regista_fail("${key} in VEK.INI is '${value}', not '${expected}'")
  endif()
endfunction()

include(${HERE}/cases/${CASE}.cmake)
message(STATUS "${CASE}: as expected")
