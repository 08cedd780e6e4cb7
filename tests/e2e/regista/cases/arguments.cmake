# regista without a data base does nothing; without a data file argument it
# runs without a data file, whose commands then do nothing (Print Report
# asks for its form, and prints nothing); more than four arguments after
# the data base: the first names the data file.
file(WRITE ${WORK}/none.script "menu 104\n")
set(ENV{VEK_PLAYBACK} ${WORK}/none.script)
set(ENV{VEK_TRANSCRIPT} ${WORK}/none.transcript)
set(ENV{VEK_WINDIR} ${WINDIR})
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${BIN}/regista WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
set(shown "")
if(EXISTS ${WORK}/none.transcript)
  file(READ ${WORK}/none.transcript shown)
endif()
if(NOT status STREQUAL "1" OR NOT shown STREQUAL "")
  regista_fail("regista without a data base: status ${status}\n${err}\n${shown}")
endif()

regista_run(nofile PROGRAM regista ARGS @DB@
  SCRIPT [=[
menu 104
menu 105
menu 300
dialog TreeSelDlg
select 102 "Coordinates"
press 1
end
key Ctrl+S
menu 106
]=]
  TRANSCRIPT [=[
title "Master Data [ ; @DB@]"
dialog "TreeSelDlg"
start @BIN@/vek *
]=])
if(EXISTS ${WORK}/report.pdf)
  regista_fail("a report was printed without a data file")
endif()

regista_run(many PROGRAM regista ARGS @DB@ MasterData two three four five six
  SCRIPT [=[
menu 104
file @WELLS@
expect "Number of records in  @WELLS@ \n12"
menu 106
]=]
  TRANSCRIPT [=[
title "Master Data [ ; @DB@]"
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
start @BIN@/vek *
]=])
regista_expect_setting(LastMasterData W-01)
regista_expect_setting(LastIdent W-01)
