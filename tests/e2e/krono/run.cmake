# Runs one case of the concentration-time program's end-to-end tests:
# cmake -DVEK_EXE=... -DKRONO_EXE=... -DREGISTA_EXE=... -DDBTOOL_EXE=... -DOBJECT_EXE=... -DINSTALL=...
#       -DSAMPLES=...
#       -DCASE=... -DHERE=... -DWORK=... -DSNAP=... -DSUPPORT=... -P run.cmake
#
# The data base is made from the built template with the sample wells read
# by the real regista, started by the real shell. A case (cases/<case>.cmake)
# then runs the shell with krono_run and checks what is left. Placeholders
# of the scripts and transcripts:
#   @BIN@      the folder of the programs
#   @DB@       the data base
#   @WORK@     the case's folder (the programs' current folder)
#   @SAMPLES@  the sample files
#   @SNAP@     the picture of krono kept in the build tree
#   @INSTALL@  the installation ($VEK)
cmake_minimum_required(VERSION 3.25)
include(${SUPPORT}/playback.cmake)

set(DB ${WORK}/data/WELLS.VEK)
set(WINDIR ${WORK}/windir)

function(krono_fail)
  message(FATAL_ERROR "${CASE}: ${ARGV}")
endfunction()

function(krono_fill text out)
  playback_fill("${text}" filled BIN DB WORK SAMPLES SNAP INSTALL)
  set(${out} "${filled}" PARENT_SCOPE)
endfunction()

playback_workspace(WORK ${WORK} WINDIR ${WINDIR} DB ${DB} INSTALLATION ${INSTALL} PRINTS ${WORK}/record.pdf
  PROGRAMS ${VEK_EXE} ${KRONO_EXE} ${REGISTA_EXE})

# krono_run(<name> SCRIPT <text> TRANSCRIPT <text> [INSTALLATION <dir>]):
# the shell on the data base, starts followed; the transcript must be
# exactly the text.
function(krono_run name)
  playback_case_run(${name} FILL BIN DB WORK SAMPLES SNAP INSTALL ${ARGN})
endfunction()

# krono_refused(<name> SCRIPT <text> EXPECT <text>): krono on its own must
# stop the playback with status 3 and a message holding the text (a greyed
# menu command).
function(krono_refused name)
  cmake_parse_arguments(R "" "SCRIPT;EXPECT" "" ${ARGN})
  krono_fill("${R_SCRIPT}" script)
  playback_refused(${name} WORK ${WORK} WINDIR ${WINDIR} INSTALLATION ${INSTALL} SCRIPT "${script}"
    EXPECT "${R_EXPECT}" COMMAND ${BIN}/krono ${DB} IonraConcTime)
endfunction()

function(krono_expect_setting key expected)
  playback_setting(${WINDIR} ${key} value)
  if(NOT value STREQUAL expected)
    krono_fail("${key} in VEK.INI is '${value}', not '${expected}'")
  endif()
endfunction()

# A key of section KRONO of VEK.INI, "<missing>" when absent.
function(krono_setting key out)
  playback_setting(${WINDIR} ${key} value KRONO)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# What the data base holds by name, one line each.
function(krono_names out)
  execute_process(COMMAND ${DBTOOL_EXE} names ${DB} RESULT_VARIABLE status OUTPUT_VARIABLE text
    ERROR_VARIABLE err)
  if(NOT status STREQUAL "0")
    krono_fail("vek_e2e_dbtool names: status ${status}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# What krono_e2e_objecttool says of a stored design or model.
function(krono_object what name out)
  execute_process(COMMAND ${OBJECT_EXE} ${DB} ${what} ${name} RESULT_VARIABLE status OUTPUT_VARIABLE text
    ERROR_VARIABLE err)
  if(NOT status STREQUAL "0")
    krono_fail("krono_e2e_objecttool ${what} ${name}: status ${status}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

include(${HERE}/cases/${CASE}.cmake)
message(STATUS "${CASE}: as expected")
