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

# ionra_expect_drawing(<name> <width> <height>): the data base holds a
# drawing of the name and that extent (tenths of a millimetre).
function(ionra_expect_drawing name width height)
  execute_process(COMMAND ${DBTOOL} names ${DB} RESULT_VARIABLE status OUTPUT_VARIABLE names ERROR_VARIABLE err)
  if(NOT status STREQUAL "0")
    ionra_fail("vek_e2e_dbtool names: ${status}\n${err}")
  endif()
  if(NOT names MATCHES "${name} Drawing ${width} x ${height}")
    ionra_fail("no drawing ${name} of ${width} x ${height} in the data base:\n${names}")
  endif()
endfunction()

# ionra_expect_words(<pdf> <words> [WITHOUT <words>] [PAGES <n>]): the
# PDF's text holds each word and none of those after WITHOUT, on n pages
# when PAGES is given.
function(ionra_expect_words pdf)
  cmake_parse_arguments(R "" "PAGES" "WITHOUT" ${ARGN})
  playback_pdf(${pdf} text pages)
  if(DEFINED R_PAGES AND NOT pages EQUAL R_PAGES)
    ionra_fail("${pdf} has ${pages} pages, not ${R_PAGES}")
  endif()
  foreach(word IN LISTS R_UNPARSED_ARGUMENTS)
    string(FIND "${text}" "${word}" found)
    if(found EQUAL -1)
      ionra_fail("${pdf} lacks '${word}':\n${text}")
    endif()
  endforeach()
  foreach(word IN LISTS R_WITHOUT)
    string(FIND "${text}" "${word}" found)
    if(NOT found EQUAL -1)
      ionra_fail("${pdf} holds '${word}'")
    endif()
  endforeach()
endfunction()

# ionra_expect_snaps(<names>): the case's snaps of those names exist.
function(ionra_expect_snaps)
  foreach(picture IN LISTS ARGN)
    if(NOT EXISTS ${SNAP}_${picture}.png)
      ionra_fail("no snap of the ${picture} diagram")
    endif()
  endforeach()
endfunction()

include(${HERE}/cases/${CASE}.cmake)
message(STATUS "${CASE}: as expected")
