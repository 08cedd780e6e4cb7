# The frame program over the template data base: the title, the sample
# wells read in, two new wells typed (stored and listed), the field and
# record keys each with the record stored first, a refused value and a
# refused store, the question of a pick in the list, Delete, standard ASCII
# output, and paging (also with X shown in feet) that leaves every object as
# it was. Each run writes the identifier it quits on.

frame_run(wells
  SCRIPT [=[
menu 900
ok
menu 104
file @WELLS@
expect "Number of records in  @WELLS@ \n12"
snap @SNAP@
key Ctrl+End
key PgDn
type "W-20"
key Tab
type "North field"
key Tab
key PgDn
type "W-21"
key Tab
type "South field"
key PgDn
menu 901
ok
menu 906
ok
key PgUp
menu 901
ok
]=]
  TRANSCRIPT [=[
message "Frame" "Frame [MasterData; @DB@]"
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
message "Frame" " | Well Ident | "
message "Frame" "list W-01 W-02 W-03 W-04 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-20 W-21"
message "Frame" "W-21 | Well Ident | W-21"
start @BIN@/vek *
]=])
frame_expect_tool([=[
W-01 1
W-02 1
W-03 1
W-04 1
W-05 1
W-06 1
W-07 1
W-08 1
W-09 1
W-10 1
W-11 1
W-12 1
W-20 1
W-21 1
]=] marks)
frame_expect_tool("North field" value W-20 Location)
frame_expect_tool("South field" value W-21 Location)
frame_expect_setting(LastMasterData W-21)
frame_expect_setting(LastIdent W-21)

# Each key commits what was typed and stores the record before it moves; a
# value the format refuses beeps and stays; a negative total depth is not
# stored and the cursor stays on it until it is mended.
frame_run(keys
  SCRIPT [=[
key Ctrl+Home
key Tab
type "Edited by PgDn"
key PgDn
menu 901
ok
key Tab
type "Edited by PgUp"
key PgUp
menu 901
ok
key Down
type "Edited by Ctrl+End"
key Ctrl+End
menu 901
ok
key Up
menu 901
ok
key Shift+Tab
menu 901
ok
key Ctrl+Home
type "\t\t\t\t\t\t\t\t\t\t\t\t\t"
menu 901
ok
type "Edited by Tab"
key Tab
menu 901
ok
type "\t\t\t\t\t"
type "abc"
key Tab
menu 901
ok
key Ctrl+A
type "1410.5\t\t\t\t"
menu 901
ok
type "-5"
key PgDn
menu 901
ok
key Ctrl+A
type "60.5"
key PgDn
menu 901
ok
]=]
  TRANSCRIPT [=[
message "Frame" "W-02 | Well Ident | W-02"
message "Frame" "W-01 | Well Ident | W-01"
message "Frame" "W-21 | Well Ident | W-21"
message "Frame" "W-20 | Well Ident | W-20"
message "Frame" "W-12 | Well Ident | W-12"
message "Frame" "W-01 | Remark | Pump replaced 1996"
message "Frame" "W-02 | Well Ident | W-02"
beep
message "Frame" "W-02 | X | abc"
message "Frame" "W-02 | Total Depth | 60.50"
beep
message "Frame" "W-02 | Total Depth | -5.00"
message "Frame" "W-03 | Well Ident | W-03"
start @BIN@/vek *
]=])
frame_expect_tool("Edited by PgDn" value W-01 Location)
frame_expect_tool("Edited by PgUp" value W-02 Location)
frame_expect_tool("Edited by Ctrl+End" value W-01 Aquifer)
frame_expect_tool("Edited by Tab" value W-01 Remark)
frame_expect_tool("1410.50" value W-02 X)
frame_expect_tool("60.50" value W-02 "Total Depth")
frame_expect_setting(LastIdent W-03)

# A well picked in the list while the record shown fails its check: Yes
# stays on it, No leaves it unsaved.
frame_run(pick
  SCRIPT [=[
key Ctrl+Home
key Tab
type "INVALID"
key Tab
menu 904
key Down
expect "There is an error in this record.\nReturn back to make correction?"
yes
menu 901
ok
key Down
expect "There is an error in this record.\nReturn back to make correction?"
no
menu 901
ok
key Down
menu 901
ok
]=]
  TRANSCRIPT [=[
question "W-01" "There is an error in this record.\nReturn back to make correction?"
answer yes
message "Frame" "W-01 | Aquifer | Edited by Ctrl+End"
question "W-01" "There is an error in this record.\nReturn back to make correction?"
answer no
message "Frame" "W-02 | Aquifer | Lower gravel"
message "Frame" "W-03 | Aquifer | Lower gravel"
start @BIN@/vek *
]=])
frame_expect_tool("Edited by PgDn" value W-01 Location)

# Delete asks: No keeps the well, Yes removes it; with no well shown it
# asks nothing. Quitting on no well writes no identifier.
file(REMOVE ${WORK}/windir/VEK.INI)
frame_run(delete
  SCRIPT [=[
key Ctrl+Home
key Ctrl+D
expect "Do you want to delete record 'W-01'"
no
key Ctrl+D
expect "Do you want to delete record 'W-01'"
yes
menu 901
ok
key Ctrl+End
key PgDn
key Ctrl+D
menu 901
ok
]=]
  TRANSCRIPT [=[
question "" "Do you want to delete record 'W-01'"
answer no
question "" "Do you want to delete record 'W-01'"
answer yes
message "Frame" "W-02 | Well Ident | W-02"
message "Frame" " | Well Ident | "
start @BIN@/vek *
]=])
frame_tool(marks)
string(FIND "${TOOL_OUTPUT}" "W-01" at)
if(NOT at EQUAL -1 OR NOT TOOL_OUTPUT MATCHES "^W-02 1\n")
  frame_fail("W-01 was not deleted:\n${TOOL_OUTPUT}")
endif()
frame_expect_setting(LastMasterData "<missing>")
frame_expect_setting(LastIdent "<missing>")

# Standard ASCII output asks before it overwrites a file (No writes
# nothing); then, with X shown in feet (General Data Units), paging through
# the wells leaves the data base's every object as it was (the dumps before
# and after).
file(WRITE ${WORK}/old.mas "old contents")
frame_run(pages
  SCRIPT [=[
menu 105
file @WORK@/old.mas
expect "File @WORK@/old.mas exists.\nDo you want to overwrite the file"
no
menu 105
file @WORK@/new.mas
expect "Number of records in  @WORK@/new.mas \n13"
menu 200
dialog DLG_GD_UN
  select 104 "X [m]"
  select 105 "ft"
  press 106
end
menu 902
type "\t\t\t\t\t"
menu 901
ok
key Ctrl+Home
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgUp
key Ctrl+End
key Ctrl+Home
type "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
menu 901
ok
menu 902
]=]
  TRANSCRIPT [=[
file "Output to Standard ASCII File" "*.mas"
question "Standard ASCII Output" "File @WORK@/old.mas exists.\nDo you want to overwrite the file"
answer no
file "Output to Standard ASCII File" "*.mas"
message "Output to Standard ASCII File" "Number of records in  @WORK@/new.mas \n13"
dialog "DLG_GD_UN"
message "Frame" "W-02 | X | 4627.62"
message "Frame" "W-04 | Use | Production"
start @BIN@/vek *
]=])
file(READ ${WORK}/old.mas old)
if(NOT old STREQUAL "old contents")
  frame_fail("old.mas was written over after No")
endif()
file(STRINGS ${WORK}/new.mas lines)
list(LENGTH lines count)
list(GET lines 1 first)
if(NOT count EQUAL 14 OR NOT first MATCHES "^W-02________ Edited_by_PgUp_+ +1410.50 ")
  frame_fail("new.mas holds ${count} lines, the first well: ${first}")
endif()
file(SHA256 ${WORK}/dump1.bdm before)
file(SHA256 ${WORK}/dump2.bdm after)
if(NOT before STREQUAL after)
  frame_fail("paging through the wells changed the data base")
endif()
# The unit is stored with the structure; the value is the same.
frame_expect_tool("4627.62" value W-02 X)
