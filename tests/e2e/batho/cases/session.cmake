# The shell's Chemistry Concentration - Depth starts batho on the sample
# wells. It reads the records of depth.chw and the wells' tables from their
# *.cwt files (a missing file is named), edits a table by keys and stores
# it, drops edits with Ctrl+X (also at the next store), asks before
# deleting a record with Ctrl+D, writes tables as depth, level, EPM and in
# feet (asking before it overwrites; files are read while metres are
# shown), shows the log of a one-row well (nothing) and of a demo well,
# prints a record report of two pages into one PDF, saves a drawing, makes
# a log design, saves it as, loads it with Old, changes it and saves it
# again; the design in use at quit is the one of the next start, which also
# shows the depths in the unit chosen before.
batho_sample_wells()
file(WRITE ${WORK}/edited.cwt "an older file\n")
file(WRITE ${WORK}/one.cwt "<Depth> <Ca> <NO3>\r\n   12.00     80.00     10.00\r\n")

batho_run(session
  SCRIPT [=[
menu 202
program batho
menu 105
file @SAMPLES@/depth.chw
expect "Number of records in  @SAMPLES@/depth.chw \n4"
menu 128
file @WORK@/missing.cwt
expect "File @WORK@/missing.cwt does not exist."
menu 128
file @SAMPLES@/W-01.cwt
menu 129
file @WORK@/w01.cwt
key Ctrl+E
type "4.00\t71.5\t"
key Down
key Ctrl+D
key Ctrl+I
key Shift+Tab
key Shift+Tab
type "7\t70\t"
key Ctrl+S
menu 129
file @WORK@/w01.cwt
no
menu 129
file @WORK@/edited.cwt
yes
key Ctrl+E
type "99\t"
key Ctrl+X
menu 129
file @WORK@/dropped.cwt
key Ctrl+E
type "98\t"
key Ctrl+X
key PgDn
key PgUp
menu 129
file @WORK@/dropped2.cwt
key Ctrl+D
no
menu 126
menu 129
file @WORK@/level.cwt
menu 125
menu 301
menu 129
file @WORK@/epm.cwt
menu 300
menu 127
pick "ft"
menu 129
file @WORK@/feet.cwt
menu 127
pick "m"
key PgDn
menu 128
file @SAMPLES@/W-03.cwt
key PgDn
menu 128
file @WORK@/one.cwt
menu 700
menu 202
dialog TreeSelDlg
select 102 "Standard"
press 1
end
key PgDn
menu 128
file @SAMPLES@/W-09.cwt
menu 700
snap @SNAP@_display.png
menu 107
printer "PDF,@WORK@/record.pdf"
menu 202
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 203
dialog DG_SAVE_DRV
set 101 "Log W-09"
set 103 "120"
set 104 "90"
press 106
end
menu 600
dialog DG_CH_WL
select 129 0
press 135
select 129 0
press 135
select 129 0
press 135
select 129 0
press 135
select 129 0
press 135
select 129 0
press 135
select 129 0
press 135
select 129 0
press 135
select 129 0
press 135
press 134
end
menu 604
dialog "DataSelDlg"
set 101 "Profile"
press 1
end
menu 601
dialog "DataSelDlg"
select 102 "Profile"
press 1
end
dialog DG_CH_WL
select 129 0
press 135
press 134
end
menu 603
menu 127
pick "ft"
menu 108
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/batho @DB@ IonraConcDepth
title "Chemistry -- Concentration/Depth [@DB@]"
file "Input from Standard ASCII File" "*.chw"
message "Input from Standard ASCII File" "Number of records in  @SAMPLES@/depth.chw \n4"
file "Standard ASCII Input" "*.cwt"
message "" "File @WORK@/missing.cwt does not exist."
file "Standard ASCII Input" "*.cwt"
file "Standard ASCII Output" "*.cwt"
file "Standard ASCII Output" "*.cwt"
question "" "File @WORK@/w01.cwt exists!\nOverwrite?"
answer no
file "Standard ASCII Output" "*.cwt"
question "" "File @WORK@/edited.cwt exists!\nOverwrite?"
answer yes
file "Standard ASCII Output" "*.cwt"
file "Standard ASCII Output" "*.cwt"
question "" "Do you want to delete record 'W-01'"
answer no
file "Standard ASCII Output" "*.cwt"
file "Standard ASCII Output" "*.cwt"
list "Depth/Level Unit"
file "Standard ASCII Output" "*.cwt"
list "Depth/Level Unit"
file "Standard ASCII Input" "*.cwt"
file "Standard ASCII Input" "*.cwt"
dialog "TreeSelDlg"
file "Standard ASCII Input" "*.cwt"
printer "PDF,@WORK@/report.pdf"
dialog "TreeSelDlg"
dialog "DG_SAVE_DRV"
dialog "DG_CH_WL"
dialog "DataSelDlg"
dialog "DataSelDlg"
dialog "DG_CH_WL"
list "Depth/Level Unit"
start @BIN@/vek *
exit batho 0
]=])

batho_expect_setting(LastIdent W-09)
playback_setting(${WINDIR} DepthUnit unit)
if(NOT unit STREQUAL "ft")
  batho_fail("DepthUnit in VEK.INI is '${unit}', not 'ft'")
endif()

batho_run(again
  SCRIPT [=[
menu 202
program batho
menu 129
file @WORK@/again.cwt
key Ctrl+End
menu 107
printer "PDF,@WORK@/again.pdf"
menu 202
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 601
dialog "DataSelDlg"
select 102 "Profile"
press 1
end
dialog DG_CH_WL
press 134
end
menu 107
printer "PDF,@WORK@/again2.pdf"
menu 202
dialog TreeSelDlg
select 102 "Standard"
press 1
end
menu 108
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/batho @DB@ IonraConcDepth
title "Chemistry -- Concentration/Depth [@DB@]"
file "Standard ASCII Output" "*.cwt"
printer "PDF,@WORK@/record.pdf"
dialog "TreeSelDlg"
dialog "DataSelDlg"
dialog "DG_CH_WL"
printer "PDF,@WORK@/again.pdf"
dialog "TreeSelDlg"
start @BIN@/vek *
exit batho 0
]=])

# batho_expect_lines(<file> <line>...): the file begins with these lines.
function(batho_expect_lines path)
  file(STRINGS ${path} lines)
  set(i 0)
  foreach(expected IN LISTS ARGN)
    list(GET lines ${i} line)
    string(REPLACE "\r" "" line "${line}")
    if(NOT line STREQUAL expected)
      batho_fail("${path} line ${i}: '${line}', not '${expected}'")
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

# A sample table read and written again is the sample file byte for byte;
# No to the overwrite question keeps the file.
file(SHA256 ${WORK}/w01.cwt written)
file(SHA256 ${SAMPLES}/W-01.cwt sample)
if(NOT written STREQUAL sample)
  batho_fail("W-01.cwt written again differs from the sample")
endif()
# The keys: the first row changed, the second deleted, a row of two values
# inserted in its place (the others 0), stored; what Ctrl+X dropped stays
# dropped, also after the record was stored again.
set(header "<Depth> <Ca> <Mg> <Na> <K> <Fe> <Mn> <HCO3> <SO4> <Cl> <NO3> <TDS>")
set(rows
  "    4.00     71.50     11.79     33.36      2.61      0.12      0.02    182.28     65.02     31.25     46.60     365.3"
  "    7.00     70.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00       0.0"
  "   14.00     75.17     13.21     47.98      2.79      0.34      0.05    213.27     75.93     41.56     42.53     420.3")
batho_expect_lines(${WORK}/edited.cwt "${header}" ${rows})
foreach(name IN ITEMS dropped dropped2)
  file(SHA256 ${WORK}/edited.cwt edited)
  file(SHA256 ${WORK}/${name}.cwt dropped)
  if(NOT dropped STREQUAL edited)
    batho_fail("${name}.cwt holds edits that Ctrl+X dropped")
  endif()
endforeach()
# Level from ZM 131.92, EPM (Ca x 0.0499), feet, and feet again at the next
# start from the setting.
string(REPLACE "<Depth>" "<Level>" levelHeader "${header}")
batho_expect_lines(${WORK}/level.cwt "${levelHeader}"
  "  127.92     71.50     11.79     33.36      2.61      0.12      0.02    182.28     65.02     31.25     46.60     365.3")
file(STRINGS ${WORK}/epm.cwt epm)
list(GET epm 1 epmRow)
if(NOT epmRow MATCHES "^   4.000    3.5679    0.9696")
  batho_fail("epm.cwt does not show EPM: ${epmRow}")
endif()
foreach(name IN ITEMS feet again)
  file(STRINGS ${WORK}/${name}.cwt feet)
  list(GET feet 1 feetRow)
  if(NOT feetRow MATCHES "^   13.12     71.50")
    batho_fail("${name}.cwt does not show feet: ${feetRow}")
  endif()
endforeach()

# The record report of W-09 (75 m) needs two pages at the scale Display
# fitted into 250 mm: both in one file. The design saved as "Profile" held
# NO3 and TDS, and Save stored it again without NO3 after Old loaded it:
# that design is the one of the next start, and Old gives it again.
batho_pdf_pages(${WORK}/record.pdf pages)
if(NOT pages EQUAL 2)
  batho_fail("the record report has ${pages} pages, not 2")
endif()
execute_process(COMMAND pdftotext -layout ${WORK}/record.pdf - OUTPUT_VARIABLE first)
if(NOT first MATCHES "W-09" OR NOT first MATCHES " Mg ")
  batho_fail("the record report lacks W-09 or its Mg column:\n${first}")
endif()
foreach(name IN ITEMS again again2)
  execute_process(COMMAND pdftotext -layout ${WORK}/${name}.pdf - OUTPUT_VARIABLE again)
  if(NOT again MATCHES " TDS" OR again MATCHES " NO3 " OR again MATCHES " Mg ")
    batho_fail("${name}.pdf does not show the design saved again:\n${again}")
  endif()
endforeach()
