# The build's maker of the template vek.000: from a whole installation it
# makes the template; with a file missing it fails with the message on
# stderr and leaves neither the template nor a part of it.
# cmake -DTOOL=... -DINSTALL_SOURCE=... -DWORK=... -P maketemplate.cmake
cmake_minimum_required(VERSION 3.25)

function(fail)
  message(FATAL_ERROR "maketemplate: ${ARGV}")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/install ${WORK}/out)
file(GLOB installation ${INSTALL_SOURCE}/*.str ${INSTALL_SOURCE}/*.frm ${INSTALL_SOURCE}/VEK.UNT)
file(COPY ${installation} DESTINATION ${WORK}/install)
# Whatever the caller has set, the settings must stay untouched.
set(ENV{VEK_WINDIR} ${WORK}/windir)

execute_process(COMMAND ${TOOL} ${WORK}/install ${WORK}/out/vek.000
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status STREQUAL "0" OR NOT EXISTS ${WORK}/out/vek.000)
  fail("a whole installation gave status ${status}:\n${err}")
endif()
file(READ ${WORK}/out/vek.000 header LIMIT 15 HEX)
if(NOT header STREQUAL "4f626a656374204261736520562e32") # "Object Base V.2"
  fail("vek.000 is not a data base")
endif()
if(EXISTS ${WORK}/windir)
  fail("the settings folder was written")
endif()

foreach(missing IN ITEMS levorafs.str mdtcoor.frm)
  file(REMOVE ${WORK}/out/vek.000)
  file(RENAME ${WORK}/install/${missing} ${WORK}/${missing})
  execute_process(COMMAND ${TOOL} ${WORK}/install ${WORK}/out/vek.000
    RESULT_VARIABLE status ERROR_VARIABLE err)
  file(RENAME ${WORK}/${missing} ${WORK}/install/${missing})
  if(status STREQUAL "0")
    fail("without ${missing} the tool succeeded")
  endif()
  string(FIND "${err}" "Input file\n ${WORK}/install/${missing} \nmissing !\nData Base Invalid!!!" at)
  if(at LESS 0)
    fail("without ${missing} stderr says:\n${err}")
  endif()
  file(GLOB left ${WORK}/out/*)
  if(left)
    fail("without ${missing} the tool left ${left}")
  endif()
endforeach()
message(STATUS "maketemplate: as expected")
