# The menu states of batho on a well with a table: while the table editor
# is open only its own commands and those that leave the table alone are
# available (nothing may reload the table under the edits); with it closed
# its commands are greyed, and of depth and level, PPM and EPM the one shown
# is greyed; the nonstandard report, the working set's table report and
# the help are there. A greyed command stops the playback, so each is a run of its own.
batho_sample_wells()
batho_run(tables
  SCRIPT [=[
menu 202
program batho
menu 105
file @SAMPLES@/depth.chw
ok
menu 128
file @SAMPLES@/W-01.cwt
menu 108
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/batho @DB@ IonraConcDepth
title "Chemistry -- Concentration/Depth [@DB@]"
file "Input from Standard ASCII File" "*.chw"
message "Input from Standard ASCII File" "Number of records in  @SAMPLES@/depth.chw \n4"
file "Standard ASCII Input" "*.cwt"
start @BIN@/vek *
exit batho 0
]=])

# Every command that is available in a state, used.
batho_run(available PROGRAM batho ARGS @DB@ IonraConcDepth
  SCRIPT [=[
menu 126
menu 125
menu 301
menu 300
key Ctrl+E
menu 121
menu 122
menu 124
menu 120
menu 123
menu 602
dialog DG_CH_WL
press 133
end
menu 204
expect "There is no nonstandard report form.\nPress any key to continue."
menu 200
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 501
menu 108
]=]
  TRANSCRIPT [=[
title "Chemistry -- Concentration/Depth [@DB@]"
dialog "DG_CH_WL"
message "" "There is no nonstandard report form.\nPress any key to continue."
dialog "TreeSelDlg"
help @INSTALL@/batho.html
start @BIN@/vek *
]=])
# Print Working Set: the four wells in one table.
execute_process(COMMAND pdftotext -layout ${WORK}/report.pdf - OUTPUT_VARIABLE table)
foreach(well IN ITEMS W-01 W-03 W-05 W-09)
  if(NOT table MATCHES "${well}")
    batho_fail("the working set's report lacks ${well}:\n${table}")
  endif()
endforeach()

foreach(command IN ITEMS 120 125 126 127 128 129 202 203 300 301 700)
  batho_greyed(editing-${command} ${command} SCRIPT "key Ctrl+E\n")
endforeach()
foreach(command IN ITEMS 121 122 123 124 125 300)
  batho_greyed(closed-${command} ${command} SCRIPT "")
endforeach()
batho_greyed(level-126 126 SCRIPT "menu 126\n")
batho_greyed(epm-301 301 SCRIPT "menu 301\n")
