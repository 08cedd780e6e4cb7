# The sample wells, read by regista, as the master data the records of
# krono find their X and Y in.
playback_sample_wells(WORK ${WORK} WINDIR ${WINDIR} INSTALLATION ${INSTALL} BIN ${BIN} DB ${DB}
  SAMPLES ${SAMPLES})

# Command 203 of the shell prepares the class and starts krono: the
# records of the six demo wells and their series are read in (each *.ctt
# on its well, PgDn between), W-01's written out again; W-03's series is
# edited by keys (a refused cell, a refused commit, the order message, a
# changed value) and written out; EPM and back; the working interval with
# its refusals, then an open beginning; the span; a design through New,
# Save As, a cancelled Save As, New, Old by name and Save; Display; Print
# Record Data, Print Working Set, Save Drawing, the nonstandard report;
# interpolation of Ca on 1995-03-07, at a date without data, and cancelled;
# exit, starting the shell again.
krono_run(series
  SCRIPT [=[
menu 203
program krono
menu 106
file @SAMPLES@/time.ctg
expect "Number of records in  @SAMPLES@/time.ctg \n6"
menu 129
file @SAMPLES@/W-01.ctt
key PgDn
menu 129
file @SAMPLES@/W-03.ctt
key PgDn
menu 129
file @SAMPLES@/W-05.ctt
key PgDn
menu 129
file @SAMPLES@/W-07.ctt
key PgDn
menu 129
file @SAMPLES@/W-08.ctt
key PgDn
menu 129
file @SAMPLES@/W-10.ctt
key Ctrl+Home
menu 130
file @WORK@/W-01.ctt
menu 130
file @WORK@/W-01.ctt
no
menu 129
file @WORK@/none.ctt
ok
key PgDn
menu 120
key Down
type "1987\t13\t"
ok
key Ctrl+S
ok
type "5\t"
key Ctrl+S
ok
type "1988\t\t\t\t99\t"
key Ctrl+S
menu 130
file @WORK@/W-03.ctt
menu 301
menu 300
menu 103
dialog D_G_TIME_INTER
set 100 "1990"
set 101 "13"
set 102 "1"
set 103 "0"
set 104 "0"
press 100
press 110
set 101 "1"
press 110
end
dialog D_G_TIME_INTER
set 100 "1989"
set 101 "12"
set 102 "31"
set 103 "0"
set 104 "0"
press 110
end
dialog D_G_TIME_INTER
set 100 "99"
press 110
end
menu 103
dialog D_G_TIME_INTER
set 100 "1900"
press 110
end
dialog D_G_TIME_INTER
press 110
end
menu 103
dialog D_G_TIME_INTER
set 100 "1988"
set 101 "1"
set 102 "1"
set 103 "0"
set 104 "0"
press 110
end
dialog D_G_TIME_INTER
press 110
end
menu 450
input "400"
menu 600
dialog DG_CH_WL
select 129 "Fe"
press 135
select 129 "Mn"
press 135
select 129 "TDS"
press 135
select 128 "NO3"
select 129 "NO3"
press 135
select 129 "Ca"
press 130
dialog DG_CHWL_C
set 120 "0"
set 121 "150"
press 126
end
press 134
end
menu 604
dialog DataSelDlg
set 101 "Major"
press 1
end
menu 604
dialog DataSelDlg
press 2
end
expect "Not Saved!!"
menu 600
dialog DG_CH_WL
press 133
end
menu 601
dialog DataSelDlg
set 101 "Major"
press 1
end
dialog DG_CH_WL
press 134
end
menu 603
menu 700
snap @SNAP@
menu 202
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 108
printer "PDF,@WORK@/table.pdf"
menu 200
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 203
dialog DG_SAVE_DRV
set 101 "LogW03"
press 106
end
menu 204
ok
menu 451
dialog D_G_TIME_INTER
set 100 "1995"
set 101 "3"
set 102 "7"
set 103 "0"
set 104 "0"
press 110
end
pick "Ca"
dialog DataSelDlg
press 1
end
menu 451
dialog D_G_TIME_INTER
set 100 "1960"
press 110
end
pick "Ca"
ok
menu 451
dialog D_G_TIME_INTER
press 111
end
menu 109
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/krono @DB@ IonraConcTime
title "Chemistry -- Concentration/Time [@DB@]"
file "Input from Standard ASCII File" "*.ctg"
message "Input from Standard ASCII File" "Number of records in  @SAMPLES@/time.ctg \n6"
file "Standard ASCII Input" "*.ctt"
file "Standard ASCII Input" "*.ctt"
file "Standard ASCII Input" "*.ctt"
file "Standard ASCII Input" "*.ctt"
file "Standard ASCII Input" "*.ctt"
file "Standard ASCII Input" "*.ctt"
file "Standard ASCII Output" "*.ctt"
file "Standard ASCII Output" "*.ctt"
question "" "File @WORK@/W-01.ctt exists!\nOverwrite?"
answer no
file "Standard ASCII Input" "*.ctt"
message "" "File @WORK@/none.ctt does not exist."
beep
message "" "Invalid Value!\n'13'"
beep
message "" "Invalid Value!"
beep
message "" "Invalid date/time order !"
file "Standard ASCII Output" "*.ctt"
dialog "D_G_TIME_INTER"
beep
dialog "D_G_TIME_INTER"
beep
dialog "D_G_TIME_INTER"
title "Chemistry -- Concentration/Time [@DB@] {01/01/90 - 12/31/99}"
dialog "D_G_TIME_INTER"
dialog "D_G_TIME_INTER"
title "Chemistry -- Concentration/Time [@DB@] { - 12/31/99}"
dialog "D_G_TIME_INTER"
dialog "D_G_TIME_INTER"
title "Chemistry -- Concentration/Time [@DB@] {01/01/88 - 12/31/99}"
input "Set Connection Span" "Connection interval [days]"
dialog "DG_CH_WL"
dialog "DG_CHWL_C"
dialog "DataSelDlg"
dialog "DataSelDlg"
message "" "Not Saved!!"
dialog "DG_CH_WL"
dialog "DataSelDlg"
dialog "DG_CH_WL"
dialog "TreeSelDlg"
printer "PDF,@WORK@/record.pdf"
dialog "TreeSelDlg"
dialog "DG_SAVE_DRV"
message "" "There is no nonstandard report form.\nPress any key to continue."
dialog "D_G_TIME_INTER"
list "Constituent"
dialog "DataSelDlg"
title "Chemistry -- Concentration/Time [@DB@] {01/01/88 - 12/31/99}"
dialog "D_G_TIME_INTER"
list "Constituent"
message "" "This model is empty"
title "Chemistry -- Concentration/Time [@DB@] {01/01/88 - 12/31/99}"
dialog "D_G_TIME_INTER"
start @BIN@/vek *
exit krono 0
]=])

# The *.ctt output gives the sample back byte for byte; W-03's holds the
# edit and nothing else changed.
foreach(well IN ITEMS W-01 W-03)
  file(READ ${WORK}/${well}.ctt written)
  file(READ ${SAMPLES}/${well}.ctt sample)
  if(well STREQUAL "W-03")
    string(REPLACE "1988/05/12 10:00 69.83 " "1988/05/12 10:00 99 " sample "${sample}")
  endif()
  if(NOT written STREQUAL sample)
    krono_fail("${well}.ctt written differs from the sample:\n${written}")
  endif()
endforeach()

krono_expect_setting(LastIdent W-03)
krono_expect_setting(LastRDM Ca19950307)
krono_setting(WTIntBeg beginning)
krono_setting(WTIntEnd end)
if(NOT beginning STREQUAL "45757440" OR NOT end STREQUAL "52067520")
  krono_fail("the interval in VEK.INI is ${beginning} to ${end}")
endif()

# The design saved as "Major", loaded again by name and saved, and the same
# design kept as the last one at exit.
foreach(name IN ITEMS CH_WL_TS_DESIGN.Major _Well_TS_Design_Last)
  krono_object(design ${name} design)
  if(NOT design STREQUAL "count 11\nselected Ca Mg Na K HCO3 SO4 Cl NO3\nrange Ca 0 150\n")
    krono_fail("the design ${name} is\n${design}")
  endif()
endforeach()

# The model of Ca on 1995-03-07: every demo well, between its samples of
# February and May.
krono_object(model Ca19950307 model)
foreach(line IN ITEMS "points 6\n" "\nW-01 1250 2480 78.89\n" "\nW-10 1890 1260 106.45\n")
  if(NOT model MATCHES "${line}")
    krono_fail("the model lacks '${line}':\n${model}")
  endif()
endforeach()
krono_names(names)
foreach(line IN ITEMS "LogW03 Drawing" "Ca19950307 RandomModel" "CH_WL_TS_DESIGN BaseTree \\(1 entries\\)")
  if(NOT names MATCHES "${line}")
    krono_fail("the data base lacks '${line}':\n${names}")
  endif()
endforeach()

# The record report holds the well's data and its log (the values written
# out); the table report lists the demo wells.
playback_pdf(${WORK}/record.pdf record pages)
foreach(line IN ITEMS "Chemical Log - Time" "W-03" "Pump station south" "1580.00" "NO3" "HCO3" "99 +15.59 +17.45")
  if(NOT record MATCHES "${line}")
    krono_fail("the record report lacks '${line}':\n${record}")
  endif()
endforeach()
playback_pdf(${WORK}/table.pdf table pages)
foreach(line IN ITEMS "Chemistry Concentration - Time" "W-01 +Pump station north" "W-10 +Farm road")
  if(NOT table MATCHES "${line}")
    krono_fail("the table report lacks '${line}':\n${table}")
  endif()
endforeach()

# The next start takes the interval from the settings and the last design;
# Delete Record while W-01's series is edited ends the edit first, as Save
# Data does (the record is kept).
krono_run(again
  SCRIPT [=[
menu 203
program krono
menu 602
dialog DG_CH_WL
press 134
end
menu 120
type "\t\t\t\t55\t"
menu 105
no
menu 130
file @WORK@/again.ctt
menu 120
key Ctrl+D
key Ctrl+X
key Ctrl+D
no
menu 130
file @WORK@/dropped.ctt
menu 109
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/krono @DB@ IonraConcTime
title "Chemistry -- Concentration/Time [@DB@] {01/01/88 - 12/31/99}"
dialog "DG_CH_WL"
question "" "Do you want to delete record 'W-01'"
answer no
file "Standard ASCII Output" "*.ctt"
question "" "Do you want to delete record 'W-01'"
answer no
file "Standard ASCII Output" "*.ctt"
start @BIN@/vek *
exit krono 0
]=])
file(READ ${WORK}/again.ctt written)
file(READ ${SAMPLES}/W-01.ctt sample)
string(REPLACE "1988/02/15 10:00 73.93 " "1988/02/15 10:00 55 " sample "${sample}")
if(NOT written STREQUAL sample)
  krono_fail("the edit ended by Delete Record was not stored:\n${written}")
endif()
# Ctrl+D deleted a row of the open table, Ctrl+X dropped that; outside the
# editor Ctrl+D asks to delete the record.
file(READ ${WORK}/dropped.ctt dropped)
if(NOT dropped STREQUAL written)
  krono_fail("the edit left by Ctrl+X changed the series:\n${dropped}")
endif()
krono_object(design _Well_TS_Design_Last design)
if(NOT design MATCHES "^count 11\nselected Ca Mg Na K HCO3 SO4 Cl NO3\n")
  krono_fail("the design kept at exit is\n${design}")
endif()

# Greyed items: PPM while PPM is shown; EPM, the working interval and the
# interpolation while the editor is open. A stopped playback leaves the
# data base marked in use, so each run starts from a copy.
file(COPY_FILE ${DB} ${WORK}/kept.VEK)
krono_refused(ppm SCRIPT "menu 300\n" EXPECT "the menu command 300 is greyed")
foreach(command IN ITEMS 301 103 451)
  file(COPY_FILE ${WORK}/kept.VEK ${DB})
  krono_refused(editing${command} SCRIPT "menu 120\nmenu ${command}\n" EXPECT "the menu command ${command} is greyed")
endforeach()
