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

playback_workspace(WORK ${WORK} WINDIR ${WINDIR} DB ${DB} INSTALLATION ${INSTALL} PRINTS ${WORK}/report.pdf
  PROGRAMS ${VEK_EXE} ${BATHO_EXE} ${REGISTA_EXE})

# batho_run(<name> SCRIPT <text> TRANSCRIPT <text> [PROGRAM vek|batho|regista]
#           [INSTALLATION <dir>] [ARGS ...])
# runs the shell (the default; starts followed) or a program with the
# arguments; the transcript must be exactly the text.
function(batho_run name)
  playback_case_run(${name} FILL BIN DB WORK SAMPLES SNAP INSTALL ${ARGN})
endfunction()

# batho_greyed(<name> <command> SCRIPT <text>): batho on a copy of the
# data base (a stopped run leaves its data base marked in use) runs the
# script, after which the menu command must be greyed: the run stops there
# with the playback's failure.
function(batho_greyed name command)
  cmake_parse_arguments(R "" "SCRIPT" "" ${ARGN})
  batho_fill("${R_SCRIPT}menu ${command}\n" script)
  file(COPY_FILE ${DB} ${WORK}/data/greyed.VEK)
  playback_refused(${name} WORK ${WORK} WINDIR ${WINDIR} INSTALLATION ${INSTALL} SCRIPT "${script}"
    EXPECT "the menu command ${command} is greyed" COMMAND ${BIN}/batho ${WORK}/data/greyed.VEK IonraConcDepth)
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
