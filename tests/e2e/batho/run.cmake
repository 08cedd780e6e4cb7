# Runs one case of the concentration-depth program's end-to-end tests:
# cmake -DVEK_EXE=... -DBATHO_EXE=... -DREGISTA_EXE=... -DINSTALL=... -DSAMPLES=... -DCASE=... -DHERE=... -DWORK=... -DSNAP=... -DSUPPORT=... -P run.cmake
#
# A case (cases/<case>.cmake) runs the shell or batho with batho_run on a
# data base copied from the built template, with a playback script and the
# transcript it must leave (both with the placeholders below), and checks
# the files it leaves.
#   @BIN@     the folder of the shell and the programs
#   @DB@      the data base
#   @WORK@    the case's folder (the programs' current folder)
#   @SAMPLES@ the sample files
#   @SNAP@    the start of the names of pictures kept in the build tree
#   @INSTALL@ the installation ($VEK)
cmake_minimum_required(VERSION 3.25)
include(${SUPPORT}/playback.cmake)

set(DB ${WORK}/data/WELLS.VEK)
set(WINDIR ${WORK}/windir)

function(batho_fail)
  message(FATAL_ERROR "${CASE}: ${ARGV}")
endfunction()

function(batho_fill text out)
  playback_fill("${text}" filled BIN DB WORK SAMPLES SNAP INSTALL)
  set(${out} "${filled}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/data ${WINDIR})
file(COPY ${VEK_EXE} ${BATHO_EXE} ${REGISTA_EXE} DESTINATION ${WORK}/bin)
file(REAL_PATH ${WORK}/bin BIN)
file(COPY_FILE ${INSTALL}/vek.000 ${DB})
file(WRITE ${WINDIR}/VEK.INI "[VEK]\nVEKDataBase=${DB}\n")
file(WRITE ${WINDIR}/WIN.INI "[windows]\nDevice=PDF,${WORK}/report.pdf\n")

# batho_run(<name> SCRIPT <text> TRANSCRIPT <text> [PROGRAM vek|batho|regista]
#           [INSTALLATION <dir>] [ARGS ...])
# runs the shell (the default; starts followed) or a program with the
# arguments; the transcript must be exactly the text.
function(batho_run name)
  cmake_parse_arguments(R "" "SCRIPT;TRANSCRIPT;PROGRAM;INSTALLATION" "ARGS" ${ARGN})
  batho_fill("${R_SCRIPT}" script)
  batho_fill("${R_TRANSCRIPT}" transcript)
  if(NOT R_PROGRAM)
    set(R_PROGRAM vek)
  endif()
  if(NOT R_INSTALLATION)
    set(R_INSTALLATION ${INSTALL})
  endif()
  batho_fill("${R_ARGS}" args)
  playback_run(${name} WORK ${WORK} WINDIR ${WINDIR} INSTALLATION ${R_INSTALLATION} FOLLOW
    SCRIPT "${script}" TRANSCRIPT "${transcript}" COMMAND ${BIN}/${R_PROGRAM} ${args})
endfunction()

# batho_greyed(<name> <command> SCRIPT <text>): batho on a copy of the
# data base (a stopped run leaves its data base marked in use) runs the
# script, after which the menu command must be greyed: the run stops there
# with the playback's failure.
function(batho_greyed name command)
  cmake_parse_arguments(R "" "SCRIPT" "" ${ARGN})
  batho_fill("${R_SCRIPT}menu ${command}\n" script)
  file(WRITE ${WORK}/${name}.script "${script}")
  set(ENV{QT_QPA_PLATFORM} offscreen)
  set(ENV{VEK_PLAYBACK} ${WORK}/${name}.script)
  set(ENV{VEK_PLAYBACK_TIMEOUT} 20)
  set(ENV{VEK_TRANSCRIPT} ${WORK}/${name}.transcript)
  set(ENV{VEK_WINDIR} ${WINDIR})
  set(ENV{VEK} ${INSTALL})
  unset(ENV{VEK_PLAYBACK_FOLLOW})
  file(COPY_FILE ${DB} ${WORK}/data/greyed.VEK)
  execute_process(COMMAND ${BIN}/batho ${WORK}/data/greyed.VEK IonraConcDepth WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status STREQUAL "3" OR NOT err MATCHES "the menu command ${command} is greyed")
    batho_fail("${name}: menu ${command} is not greyed: status ${status}\n${err}")
  endif()
endfunction()

function(batho_expect_setting key expected)
  playback_setting(${WINDIR} ${key} value)
  if(NOT value STREQUAL expected)
    batho_fail("${key} in VEK.INI is '${value}', not '${expected}'")
  endif()
endfunction()

# The sample wells in the master data, read in by the master data program.
function(batho_sample_wells)
  playback_sample_wells(WORK ${WORK} WINDIR ${WINDIR} INSTALLATION ${INSTALL} BIN ${BIN} DB ${DB}
    SAMPLES ${SAMPLES})
endfunction()

# The number of pages of a PDF file (poppler-utils).
function(batho_pdf_pages path pages)
  if(NOT EXISTS ${path})
    batho_fail("nothing was printed into ${path}")
  endif()
  execute_process(COMMAND pdfinfo ${path} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "0" OR NOT out MATCHES "Pages: +([0-9]+)")
    batho_fail("pdfinfo ${path}: status ${status}\n${err}")
  endif()
  set(${pages} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

include(${HERE}/cases/${CASE}.cmake)
message(STATUS "${CASE}: as expected")
