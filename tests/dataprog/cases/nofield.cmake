# Make Random on data classes without master that lack "X", "Y" or "Well
# Ident": the first field missing is named and nothing else happens.
file(WRITE ${WORK}/nox.str "Well Ident          10   Well\nY                   10   Num(Und) Fixed 2\nV                   8    Num(Und) Fixed 2\n")
file(WRITE ${WORK}/noy.str "Well Ident          10   Well\nX                   10   Num(Und) Fixed 2\nV                   8    Num(Und) Fixed 2\n")
file(WRITE ${WORK}/noident.str "Well                10   Well\nX                   10   Num(Und) Fixed 2\nY                   10   Num(Und) Fixed 2\nV                   8    Num(Und) Fixed 2\n")
foreach(class IN ITEMS NoX NoY NoIdent)
  string(TOLOWER ${class} file)
  execute_process(COMMAND ${TOOL} define ${DB} ${class} ${WORK}/${file}.str RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    frame_fail("cannot define ${class}")
  endif()
endforeach()
execute_process(COMMAND ${TOOL} remove ${DB} MasterData RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  frame_fail("cannot remove MasterData")
endif()
foreach(case IN ITEMS "NoX|Can't find variable 'X'" "NoY|Can't find variable 'Y'" "NoIdent|Can't find 'Well Ident'")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 class)
  list(GET case 1 text)
  frame_run(${class} CLASS ${class}
    SCRIPT "expect \"entry form not defined\"\nmenu 500\npick \"V\"\nexpect \"${text}\"\n"
    TRANSCRIPT "message \"\" \"entry form not defined\"\nlist \"Random Mdl. Variable\"\nmessage \"\" \"${text}\"\nstart @BIN@/vek *\n")
endforeach()
