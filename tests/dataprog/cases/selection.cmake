# The working set and the group selected in the frame program over the
# sample wells and a well W-13 typed without "Total Depth" or any date: by
# hand (Select Working Set, Ctrl+S and the group) and by conditions (every
# relation, both joined by AND, the second alone, "?" and "*" on the
# identifier, a date, a text, Unselect Condition, the group, a bad
# relation). "Show Marks" (905) lists the working set and the group after
# each step. Pictures of both dialogs are kept in the build tree.

# By hand, once the record shown may be stored (Ctrl+S with a negative
# total depth beeps and opens no dialog): W-02 and W-05 leave the working
# set and W-05 comes back; Ctrl+S takes W-01 out and shows the first well
# left. At level 2 the wells outside the working set are in neither list,
# so "Select All" leaves them out of the group; a group well unselected at
# level 1 leaves both. Cancel after "Select All" or "Unselect All" leaves
# the data base's bytes as they were.
frame_run(hand
  SCRIPT [=[
menu 104
file @WELLS@
ok
type "\t\t\t\t\t\t\t\t\t-5"
key Ctrl+S
menu 901
ok
type "62"
key Ctrl+End
key PgDn
type "W-13"
key Tab
type "Without levels"
key PgDn
menu 100
dialog D_G_INDEX_SEL2
  select 101 "W-02"
  select 101 "W-05"
  select 100 "W-05"
  snap @SNAPS@/frame_selection_index.png
  press 104
end
menu 905
ok
menu 901
ok
key Ctrl+S
dialog D_G_INDEX_SEL2
  select 101 "W-01"
  press 104
end
menu 901
ok
menu 903
dialog D_G_INDEX_SEL2
  select 100 "W-04"
  select 100 "W-06"
  press 104
end
menu 905
ok
menu 903
dialog D_G_INDEX_SEL2
  press 103
  press 104
end
menu 905
ok
menu 100
dialog D_G_INDEX_SEL2
  select 101 "W-04"
  press 104
end
menu 905
ok
menu 902
menu 100
dialog D_G_INDEX_SEL2
  press 103
  press 105
end
menu 903
dialog D_G_INDEX_SEL2
  press 102
  press 105
end
menu 902
menu 905
ok
]=]
  TRANSCRIPT [=[
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
beep
message "Frame" "W-01 | Total Depth | -5.00"
dialog "D_G_INDEX_SEL2"
message "Frame" "set W-01 W-03 W-04 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-13 | group"
message "Frame" "W-01 | Well Ident | W-01"
dialog "D_G_INDEX_SEL2"
message "Frame" "W-03 | Well Ident | W-03"
dialog "D_G_INDEX_SEL2"
message "Frame" "set W-03 W-04 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-13 | group W-04 W-06"
dialog "D_G_INDEX_SEL2"
message "Frame" "set W-03 W-04 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-13 | group W-03 W-04 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-13"
dialog "D_G_INDEX_SEL2"
message "Frame" "set W-03 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-13 | group W-03 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-13"
dialog "D_G_INDEX_SEL2"
dialog "D_G_INDEX_SEL2"
message "Frame" "set W-03 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-13 | group W-03 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12 W-13"
start @BIN@/vek *
]=])
frame_expect_tool([=[
W-01 0
W-02 0
W-03 2
W-04 0
W-05 2
W-06 2
W-07 2
W-08 2
W-09 2
W-10 2
W-11 2
W-12 2
W-13 2
]=] marks)
frame_expect_tool("62.00" value W-01 "Total Depth")
frame_expect_tool("Without levels" value W-13 Location)
file(SHA256 ${WORK}/dump1.bdm before)
file(SHA256 ${WORK}/dump2.bdm after)
if(NOT before STREQUAL after)
  frame_fail("Cancel after Select All or Unselect All changed the data base")
endif()

# By condition, each from an empty working set: variable, first relation and
# value, second relation and value, and the working set kept. W-13 has no
# "Total Depth" and no "Completed": it is dropped even by "!=".
set(conditions
  "Total Depth|=|58|||W-03"
  "Total Depth|!=|58|||W-01 W-02 W-04 W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-12"
  "Total Depth|<|35|||W-06 W-07 W-08"
  "Total Depth|<=|35|||W-05 W-06 W-07 W-08"
  "Total Depth|>|60.5|||W-01 W-09"
  "Total Depth|>=|60.5|||W-01 W-02 W-09"
  "Total Depth|>=|40|<|58|W-04 W-10 W-11 W-12"
  "Total Depth|||<|30|W-07"
  "Total Depth|>=|40|<||W-01 W-02 W-03 W-04 W-09 W-10 W-11 W-12"
  "Well Ident|=|W-1*|||W-10 W-11 W-12 W-13"
  "Well Ident|=|W-?2|||W-02 W-12"
  "Well Ident|!=|W-0*|||W-10 W-11 W-12 W-13"
  "Completed|>=|01.01.1991|||W-07 W-08 W-09 W-10 W-11 W-12"
  "Aquifer|=|Upper*|||W-05 W-06 W-07 W-08 W-11")
set(script "")
set(transcript "")
foreach(row IN LISTS conditions)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 variable)
  list(GET row 1 relation1)
  list(GET row 2 value1)
  list(GET row 3 relation2)
  list(GET row 4 value2)
  list(GET row 5 kept)
  string(APPEND script
    "menu 100\n"
    "dialog D_G_INDEX_SEL2\n"
    "  press 102\n"
    "  press 109\n"
    "  dialog \"Select Condition\"\n"
    "    select 100 \"${variable}\"\n"
    "    set 103 \"${relation1}\"\n"
    "    set 101 \"${value1}\"\n"
    "    set 104 \"${relation2}\"\n"
    "    set 102 \"${value2}\"\n"
    "    press 105\n"
    "  end\n"
    "  press 104\n"
    "end\n"
    "menu 905\n"
    "ok\n")
  string(APPEND transcript
    "dialog \"D_G_INDEX_SEL2\"\n"
    "dialog \"D_G_SEL_REL\"\n"
    "message \"Frame\" \"set ${kept} | group\"\n")
endforeach()

# Then from the whole working set: Unselect Condition takes the production
# wells out; the group by condition takes the upper sand wells of what is
# left; a relation that is none beeps and the dialog stays open until it is
# mended; Ctrl+S shows the first well of the working set.
string(APPEND script [=[
menu 100
dialog D_G_INDEX_SEL2
  press 103
  press 108
  dialog "Unselect Condition"
    select 100 "Use"
    set 103 "="
    set 101 "Production"
    press 105
  end
  press 104
end
menu 905
ok
menu 903
dialog D_G_INDEX_SEL2
  press 102
  press 109
  dialog D_G_SEL_REL
    select 100 "Aquifer"
    set 103 "=>"
    set 101 "Upper"
    press 105
    set 103 "="
    set 104 "=<"
    set 102 "W"
    press 105
    snap @SNAPS@/frame_selection_condition.png
    set 101 "Upper*"
    set 104 ""
    press 105
  end
  press 104
end
menu 905
ok
key Ctrl+S
dialog D_G_INDEX_SEL2
  press 105
end
menu 901
ok
]=])
string(APPEND transcript [=[
dialog "D_G_INDEX_SEL2"
dialog "D_G_SEL_REL"
message "Frame" "set W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-13 | group"
dialog "D_G_INDEX_SEL2"
dialog "D_G_SEL_REL"
beep
beep
message "Frame" "set W-05 W-06 W-07 W-08 W-09 W-10 W-11 W-13 | group W-05 W-06 W-07 W-08 W-11"
dialog "D_G_INDEX_SEL2"
message "Frame" "W-05 | Well Ident | W-05"
start @BIN@/vek *
]=])
frame_run(conditions SCRIPT "${script}" TRANSCRIPT "${transcript}")
