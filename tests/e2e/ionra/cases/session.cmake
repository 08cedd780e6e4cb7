# The shell's Chemistry Samples (201) starts ionra, which reads the sample
# analyses, takes a calcium and a sodium typed in PPM, shows EPM, warns of
# the balance on store until the limit is raised, refuses a limit and a
# range that make no sense, prints the record shown with EPM and PPM,
# writes the samples out, converts an old sample file (asking before it
# overwrites) and reads it with EPM shown, prints the working set (chosen
# first, as it was emptied) and quits on the first well of it, restarting
# the shell. Started again, ionra is on that well.

# The wells' master data first, through regista, so that the reports show
# where each sample was taken.
playback_sample_wells(WORK ${WORK} WINDIR ${WINDIR} INSTALLATION ${INSTALL} BIN ${BIN} DB ${DB}
  SAMPLES ${SAMPLES})

ionra_run(session
  SCRIPT [=[
menu 201
program ionra
menu 104
file @SAMPLES@/chemistry.chm
expect "Number of records in  @SAMPLES@/chemistry.chm \n12"
key Tab
key Tab
key Tab
type "110"
key Tab
key Tab
type "300"
key Tab
snap @SNAP@_ppm.png
menu 401
snap @SNAP@_epm.png
key PgDn
expect "W-01\nSee balance error !!!"
menu 402
input "abc"
input "60"
key PgUp
key PgDn
menu 311
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 403
input "0"
expect "Minimum must be >0 !"
input "0.5"
input "0.5"
expect "Maximum must be > minimum !"
input "100"
menu 105
file @WORK@/export.chm
expect "Number of records in  @WORK@/export.chm \n12"
menu 106
file @WORK@/missing.che
expect "@WORK@/missing.che\nDoes not exist. Try again."
file @OLD@
file @WORK@/old.chm
expect "Number of wells = 3"
menu 106
file @OLD@
file @WORK@/old.chm
no
menu 104
file @WORK@/old.chm
expect "Number of records in  @WORK@/old.chm \n3"
menu 105
file @WORK@/epm.chm
expect "Number of records in  @WORK@/epm.chm \n15"
menu 400
menu 105
file @WORK@/ppm.chm
expect "Number of records in  @WORK@/ppm.chm \n15"
menu 107
printer "PDF,@WORK@/table.pdf"
menu 101
dialog D_G_INDEX_SEL2
press 102
press 104
end
menu 309
dialog TreeSelDlg
select 102 "Piper"
press 1
end
dialog D_G_INDEX_SEL2
select 100 "W-10"
select 100 "W-07"
press 104
end
menu 101
dialog D_G_INDEX_SEL2
press 104
end
menu 108
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/ionra @DB@ Chemistry
title "Chemistry -- Samples [@DB@]"
file "Input from Standard ASCII File" "*.chm"
message "Input from Standard ASCII File" "Number of records in  @SAMPLES@/chemistry.chm \n12"
message "" "W-01\nSee balance error !!!"
input "Max. Balance Error" "Enter maximum cations-anions balance error [%]"
beep
input "Max. Balance Error" "Enter maximum cations-anions balance error [%]"
dialog "TreeSelDlg"
input "Schoeller Range" "Enter minimum value for Schoeller diagram [EPM]"
message "" "Minimum must be >0 !"
input "Schoeller Range" "Enter minimum value for Schoeller diagram [EPM]"
input "Schoeller Range" "Enter maximum value for Schoeller diagram [EPM]"
message "" "Maximum must be > minimum !"
input "Schoeller Range" "Enter maximum value for Schoeller diagram [EPM]"
file "Output to Standard ASCII File" "*.chm"
message "Output to Standard ASCII File" "Number of records in  @WORK@/export.chm \n12"
file "Conversion from Old to Std ASCII Format" "*.che"
message "Conversion from Old to Std ASCII Format" "@WORK@/missing.che\nDoes not exist. Try again."
file "Conversion from Old to Std ASCII Format" "*.che"
file "Conversion from Old to Std ASCII Format" "*.chm"
message "Conversion Completed" "Number of wells = 3"
file "Conversion from Old to Std ASCII Format" "*.che"
file "Conversion from Old to Std ASCII Format" "*.chm"
question "Output Std ASCII File" "This file already exists. Overwrite ?"
answer no
file "Input from Standard ASCII File" "*.chm"
message "Input from Standard ASCII File" "Number of records in  @WORK@/old.chm \n3"
file "Output to Standard ASCII File" "*.chm"
message "Output to Standard ASCII File" "Number of records in  @WORK@/epm.chm \n15"
file "Output to Standard ASCII File" "*.chm"
message "Output to Standard ASCII File" "Number of records in  @WORK@/ppm.chm \n15"
printer "PDF,@WORK@/report.pdf"
dialog "D_G_INDEX_SEL2"
dialog "TreeSelDlg"
dialog "D_G_INDEX_SEL2"
dialog "D_G_INDEX_SEL2"
start @BIN@/vek *
exit ionra 0
]=])

# Started again (PPM shown), on the well it was left on.
file(WRITE ${WINDIR}/WIN.INI "[windows]\nDevice=PDF,${WORK}/again.pdf\n")
ionra_run(again PROGRAM ionra ARGS @DB@ Chemistry
  SCRIPT [=[
menu 311
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 108
]=]
  TRANSCRIPT [=[
title "Chemistry -- Samples [@DB@]"
dialog "TreeSelDlg"
start @BIN@/vek *
]=])

# The line of a well in a standard ASCII file, its blanks squeezed.
function(ionra_line path well out)
  file(STRINGS ${path} lines REGEX "^${well}_")
  string(REGEX REPLACE " +" " " line "${lines}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# W-01 as typed in PPM (calcium 110, sodium 300 mg/l), written in EPM with
# its derived values; the others as read.
ionra_line(${WORK}/export.chm W-01 line)
if(NOT line MATCHES "^W-01_+ Routine_sample,_pump_station_north_+ 12.05.1998 5.4890 1.2007 13.0500 0.04860 ")
  ionra_fail("W-01 is not stored as typed: ${line}")
endif()
if(NOT line MATCHES " 19.793 6.531 7.14 50.38 Sodium_Bicarbonate_+ ")
  ionra_fail("W-01 lacks its derived values: ${line}")
endif()
ionra_line(${WORK}/export.chm W-07 line)
if(NOT line MATCHES " Sodium_Chloride_+ ")
  ionra_fail("W-07 is no sodium chloride water: ${line}")
endif()
# The old samples, converted to EPM and read with EPM shown: calcium of the
# first is 100 mg/l.
ionra_line(${WORK}/epm.chm 00001 line)
if(NOT line MATCHES "^00001_+ WELL_A_12_+ _ 4.9900 1.9984 1.0005 _ ")
  ionra_fail("the first old sample is not read in EPM: ${line}")
endif()
ionra_line(${WORK}/ppm.chm 00001 line)
if(NOT line MATCHES "^00001_+ WELL_A_12_+ _ 100.00 24.30 23.00 _ ")
  ionra_fail("the first old sample does not show its PPM values: ${line}")
endif()
# The old file was not overwritten the second time (the answer was no).
file(SHA256 ${WORK}/old.chm converted)
file(SHA256 ${DATA}/ionra/samples.chm expected)
if(NOT converted STREQUAL expected)
  ionra_fail("the converted file differs from ${DATA}/ionra/samples.chm")
endif()
ionra_expect_setting(LastChemistry W-07)
ionra_expect_setting(LastIdent W-07)

# The record printed: W-02 with EPM shown, each ion in meq/l and in mg/l,
# and its master data; on one page.
playback_pdf(${WORK}/report.pdf record pages)
if(NOT pages EQUAL 1)
  ionra_fail("the record report has ${pages} pages, not 1")
endif()
foreach(line IN ITEMS "W-02 +Pump station north +12.05.1998" "1410.00 +2395.00 +130.87"
    "Calcium \\(Ca\\) +4.7156 +94.50" "Bicarbonate \\(HCO3\\) +4.99895 +305.00"
    "Sodium \\(Na\\) +0.4524 +10.40" "6.479 +6.480 +0.26 +0.01" "Calcium Bicarbonate")
  if(NOT record MATCHES "${line}")
    ionra_fail("the record report lacks '${line}':\n${record}")
  endif()
endforeach()
# The working set printed into the Piper form: its page (the diagram comes
# with the diagrams).
playback_pdf(${WORK}/table.pdf table pages)
if(NOT pages EQUAL 1 OR NOT table MATCHES "Piper Diagram")
  ionra_fail("the working set report is not the Piper form's page (${pages} pages):\n${table}")
endif()
# Started again on W-07, the river's sodium chloride water.
playback_pdf(${WORK}/again.pdf again pages)
foreach(line IN ITEMS "W-07 +River bank +15.05.1998" "Calcium \\(Ca\\) +2.8942 +58.00" "Sodium Chloride")
  if(NOT again MATCHES "${line}")
    ionra_fail("the record report after the restart lacks '${line}':\n${again}")
  endif()
endforeach()

# PPM shown at the start: "Show PPM Values" is greyed; EPM shown, "Show EPM
# Values" is.
ionra_refused(ppmgreyed SCRIPT "menu 400\n" ERROR "the menu command 400 is greyed")
ionra_refused(epmgreyed SCRIPT "menu 401\nmenu 401\n" ERROR "the menu command 401 is greyed")
