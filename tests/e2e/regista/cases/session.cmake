# Master Data (200) of the shell starts regista, which reads the sample
# wells and writes them back byte for byte, takes ten of them as the working
# set, prints a table report (asking for the table form first) and a record
# report into PDF files, comes to the first question or window of every
# other command and quits on the first well, restarting the shell.
file(WRITE ${WINDIR}/WIN.INI "[windows]\nDevice=PDF,${WORK}/table.pdf\n")

regista_run(session
  SCRIPT [=[
menu 200
program regista
menu 104
file @WELLS@
expect "Number of records in  @WELLS@ \n12"
menu 105
file @WORK@/export.mas
expect "Number of records in  @WORK@/export.mas \n12"
menu 100
dialog D_G_INDEX_SEL2
select 101 "W-11"
select 101 "W-12"
press 104
end
snap @SNAP@
menu 300
dialog TreeSelDlg
select 102 "Coordinates"
press 1
end
menu 107
printer "PDF,@WORK@/record.pdf"
menu 302
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 300
menu 101
no
key Ctrl+D
no
menu 102
dialog DataSelDlg
press 2
end
menu 200
dialog DLG_GD_UN
press 0
end
key Ctrl+S
dialog D_G_INDEX_SEL2
press 105
end
menu 301
dialog TreeSelDlg
press 2
end
menu 500
pick -
menu 600
dialog DataSelDlg
press 2
end
menu 400
menu 106
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/regista @DB@ MasterData
title "Master Data [ ; @DB@]"
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
file "Output to Standard ASCII File" "*.mas"
message "Output to Standard ASCII File" "Number of records in  @WORK@/export.mas \n12"
dialog "D_G_INDEX_SEL2"
dialog "TreeSelDlg"
printer "PDF,@WORK@/table.pdf"
dialog "TreeSelDlg"
question "" "Do you want to delete record 'W-01'"
answer no
question "" "Do you want to delete record 'W-01'"
answer no
dialog "DataSelDlg"
dialog "DLG_GD_UN"
dialog "D_G_INDEX_SEL2"
dialog "TreeSelDlg"
list "Random Mdl. Variable"
dialog "DataSelDlg"
help @INSTALL@/master.html
start @BIN@/vek *
exit regista 0
]=])

# The export gives the sample file back byte for byte.
file(SHA256 ${WORK}/export.mas exported)
file(SHA256 ${WELLS} sample)
if(NOT exported STREQUAL sample)
  regista_fail("the export differs from ${WELLS}")
endif()

# The table report: the ten wells of the working set on one page, under the
# form's title; the record report: the first well.
playback_pdf(${WORK}/table.pdf table pages)
if(NOT pages EQUAL 1)
  regista_fail("the table report has ${pages} pages, not 1")
endif()
foreach(line IN ITEMS "Well Coordinates"
    "W-01 +Pump station north +1250.00 +2480.00 +131.42 +131.92 +62.00"
    "W-10 +Farm road +1890.00 +1260.00 +127.25 +127.95 +48.00")
  if(NOT table MATCHES "${line}")
    regista_fail("the table report lacks '${line}':\n${table}")
  endif()
endforeach()
foreach(well IN ITEMS W-11 W-12)
  if(table MATCHES "${well}")
    regista_fail("the table report holds ${well}, which is not in the working set")
  endif()
endforeach()
playback_pdf(${WORK}/record.pdf record pages)
foreach(line IN ITEMS "Well Master Data" "W-01" "Pump station north" "Pump replaced 1996" "124.85")
  if(NOT record MATCHES "${line}")
    regista_fail("the record report lacks '${line}':\n${record}")
  endif()
endforeach()
if(record MATCHES "W-02")
  regista_fail("the record report holds another well:\n${record}")
endif()

regista_expect_setting(LastMasterData W-01)
regista_expect_setting(LastIdent W-01)
