# regista on its own: a record form not chosen leaves report kind 1 and
# the next Print Report asks for a table form; printed again, the table
# shows each well once; with no form chosen and none picked nothing is
# printed; an empty working set asks for its selection first, and
# cancelled prints nothing. It quits on no well, which writes neither
# identifier.
regista_run(reportkind PROGRAM regista ARGS @DB@ MasterData
  SCRIPT [=[
menu 104
file @WELLS@
expect "Number of records in  @WELLS@ \n12"
menu 302
dialog TreeSelDlg
press 2
end
menu 300
dialog TreeSelDlg
select 102 "Coordinates"
press 1
end
menu 107
printer "PDF,@WORK@/again.pdf"
menu 300
menu 301
dialog TreeSelDlg
press 2
end
menu 107
printer "PDF,@WORK@/none.pdf"
menu 300
dialog TreeSelDlg
press 2
end
menu 100
dialog D_G_INDEX_SEL2
press 102
press 104
end
menu 300
dialog TreeSelDlg
select 102 "Coordinates"
press 1
end
dialog D_G_INDEX_SEL2
press 105
end
menu 106
]=]
  TRANSCRIPT [=[
title "Master Data [ ; @DB@]"
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
dialog "TreeSelDlg"
dialog "TreeSelDlg"
printer "PDF,@WORK@/report.pdf"
dialog "TreeSelDlg"
printer "PDF,@WORK@/again.pdf"
dialog "TreeSelDlg"
dialog "D_G_INDEX_SEL2"
dialog "TreeSelDlg"
dialog "D_G_INDEX_SEL2"
start @BIN@/vek *
]=])

foreach(pdf IN ITEMS report again)
  playback_pdf(${WORK}/${pdf}.pdf table pages)
  if(NOT pages EQUAL 1)
    regista_fail("${pdf}.pdf has ${pages} pages, not 1")
  endif()
  string(REGEX MATCHALL "W-[0-9][0-9]" wells "${table}")
  string(JOIN " " wells ${wells})
  if(NOT wells STREQUAL "W-01 W-02 W-03 W-04 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12")
    regista_fail("${pdf}.pdf shows the wells ${wells}")
  endif()
endforeach()
if(EXISTS ${WORK}/none.pdf)
  regista_fail("a report was printed without a form or a working set")
endif()
regista_expect_setting(LastMasterData <missing>)
regista_expect_setting(LastIdent <missing>)
