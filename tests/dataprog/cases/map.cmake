# The frame program's Load Map on the map of the sample wells (stored as
# the run command stores it): wells picked by rectangles dragged in both
# directions, by an area of two rings (a ring of two points is discarded),
# by points and by a click, into the working set (level 0) and into the
# group (level 1), each checked in the marks the data base keeps and in the
# record shown. The same rectangle takes the same wells when the
# coordinates are shown in feet; a refused store leaves the record shown
# while the marks change; a file without "X" changes nothing.
#
# The map view fills the right of the window (0.2, 0, 0.8, 1). At its fit
# the wells lie at these points of its client area (pixels):
#   W-01 130 98    W-02 150 109   W-03 172 140   W-04 190 154
#   W-05 246 120   W-06 282 144   W-07 329 190   W-08 360 212
#   W-09  95 206   W-10 212 254   W-11 408 123   W-12 441 292

# map_run(<name> SCRIPT <steps> TRANSCRIPT <lines>): the frame program with
# the map loaded first.
function(map_run name)
  cmake_parse_arguments(R "" "SCRIPT;TRANSCRIPT" "" ${ARGN})
  frame_run(${name}
    SCRIPT "menu 600\ndialog DataSelDlg\n  select 102 \"WellMap\"\n  press 1\nend\n${R_SCRIPT}"
    TRANSCRIPT "dialog \"DataSelDlg\"\n${R_TRANSCRIPT}start @BIN@/vek *\n")
endfunction()

# map_expect_marks(<well>:<mark> ...): the marks of the twelve wells, 0 for
# those not named.
function(map_expect_marks)
  set(expected "")
  foreach(n RANGE 1 12)
    if(n LESS 10)
      set(well W-0${n})
    else()
      set(well W-${n})
    endif()
    set(mark 0)
    foreach(item IN LISTS ARGN)
      if(item MATCHES "^${well}:([0-9]+)$")
        set(mark ${CMAKE_MATCH_1})
      endif()
    endforeach()
    string(APPEND expected "${well} ${mark}\n")
  endforeach()
  frame_expect_tool("${expected}" marks)
endfunction()

frame_samples(map WellMap ${WELLS})
frame_run(import
  SCRIPT [=[
menu 104
file @WELLS@
expect "Number of records in  @WELLS@ \n12"
]=]
  TRANSCRIPT [=[
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
start @BIN@/vek *
]=])
frame_tool(unmark)

# Into the working set (level 0), from no well selected: W-01 to W-04
# dragged from the lower right, then W-05 and W-06 from the upper left; the
# first selected well is shown.
map_run(rectangles
  SCRIPT [=[
menu 901
ok
tool "Sel.In Rect."
drag 205 170 115 85
menu 901
ok
]=]
  TRANSCRIPT [=[
message "Frame" " | Well Ident | "
message "Frame" "W-01 | Well Ident | W-01"
]=])
map_expect_marks(W-01:1 W-02:1 W-03:1 W-04:1)
map_run(rectangle
  SCRIPT [=[
tool "Sel.In Rect."
drag 230 105 300 160
menu 901
ok
]=]
  TRANSCRIPT [=[
message "Frame" "W-01 | Well Ident | W-01"
]=])
map_expect_marks(W-01:1 W-02:1 W-03:1 W-04:1 W-05:1 W-06:1)

# An area of one ring of two points is discarded. Then two rings: one
# around W-09 and W-10 (begun with two points that "End Point" empties),
# one around W-12.
map_run(area
  SCRIPT [=[
tool "Sel.In Area"
click 60 40
click 90 40
tool "End Area"
tool "Sel.In Area"
click 70 190
click 120 190
tool "End Point"
click 70 190
click 230 230
click 220 275
click 70 230
tool "End Point"
click 420 270
click 470 290
click 440 320
tool "End Area"
]=]
  TRANSCRIPT "")
map_expect_marks(W-01:1 W-02:1 W-03:1 W-04:1 W-05:1 W-06:1 W-09:1 W-10:1 W-12:1)

# The wells nearest to two points, then the one nearest to a click, which
# is shown.
map_run(points
  SCRIPT [=[
tool "Sel.Points"
click 325 185
click 365 215
tool "End Points"
click 405 125
menu 901
ok
snap @SNAP@
]=]
  TRANSCRIPT [=[
message "Frame" "W-11 | Well Ident | W-11"
]=])
map_expect_marks(W-01:1 W-02:1 W-03:1 W-04:1 W-05:1 W-06:1 W-07:1 W-08:1 W-09:1 W-10:1 W-11:1 W-12:1)
frame_expect_setting(LastIdent W-11)

# Into the group (level 1): the working set's wells inside the rectangle,
# the area and at the points get mark 2, and so does the well clicked,
# whatever its mark.
map_run(group
  SCRIPT [=[
menu 908
tool "Sel.In Rect."
drag 115 85 205 170
menu 901
ok
click 438 290
menu 901
ok
tool "Sel.In Area"
click 70 190
click 230 230
click 220 275
click 70 230
tool "End Area"
tool "Sel.Points"
click 325 185
tool "End Points"
]=]
  TRANSCRIPT [=[
message "Frame" "W-01 | Well Ident | W-01"
message "Frame" "W-12 | Well Ident | W-12"
]=])
map_expect_marks(W-01:2 W-02:2 W-03:2 W-04:2 W-05:1 W-06:1 W-07:2 W-08:1 W-09:2 W-10:2 W-11:1 W-12:2)
frame_tool(unmark)
map_run(groupclick
  SCRIPT [=[
menu 908
click 405 125
menu 901
ok
]=]
  TRANSCRIPT [=[
message "Frame" "W-11 | Well Ident | W-11"
]=])
map_expect_marks(W-11:2)

# With X and Y shown in feet the same rectangle takes the same wells.
frame_tool(unmark)
map_run(feet
  SCRIPT [=[
menu 200
dialog DLG_GD_UN
  select 104 "X [m]"
  select 105 "ft"
  select 104 "Y [m]"
  select 105 "ft"
  press 106
end
tool "Sel.In Rect."
drag 205 170 115 85
menu 901
ok
type "\t\t\t\t\t"
menu 901
ok
]=]
  TRANSCRIPT [=[
dialog "DLG_GD_UN"
message "Frame" "W-01 | Well Ident | W-01"
message "Frame" "W-01 | X | 4101.05"
]=])
map_expect_marks(W-01:1 W-02:1 W-03:1 W-04:1)

# A record that cannot be stored (a negative total depth) stays shown, the
# cursor on the value to mend, while the rectangle's wells join the working
# set; leaving without storing it keeps the stored value.
frame_run(refused
  SCRIPT [=[
type "\t\t\t\t\t\t\t\t\t"
key Ctrl+A
type "-5"
menu 600
dialog DataSelDlg
  select 102 "WellMap"
  press 1
end
tool "Sel.In Rect."
drag 230 105 300 160
menu 901
ok
click 441 292
menu 901
ok
quit
yes
]=]
  TRANSCRIPT [=[
dialog "DataSelDlg"
beep
message "Frame" "W-01 | Total Depth | -5.00"
beep
message "Frame" "W-01 | Total Depth | -5.00"
beep
question "" "The record W-01 cannot be stored.\nQuit without storing it?"
answer yes
start @BIN@/vek *
]=])
map_expect_marks(W-01:1 W-02:1 W-03:1 W-04:1 W-05:1 W-06:1 W-12:1)
frame_expect_tool("62.00" value W-01 "Total Depth")

# A master data file whose structure has no "X": nothing is picked.
file(READ ${INSTALL}/master.str structure)
string(REPLACE "X                   12" "East                12" structure "${structure}")
file(WRITE ${WORK}/east.str "${structure}")
file(READ ${WELLS} wells)
string(REPLACE "<X>" "<East>" wells "${wells}")
file(WRITE ${WORK}/east.mas "${wells}")
frame_tool(remove)
frame_tool(define ${WORK}/east.str)
frame_run(eastimport
  SCRIPT [=[
expect "entry form not defined"
menu 104
file @WORK@/east.mas
expect "Number of records in  @WORK@/east.mas \n12"
]=]
  TRANSCRIPT [=[
message "" "entry form not defined"
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WORK@/east.mas \n12"
start @BIN@/vek *
]=])
frame_expect_tool("1250.00" value W-01 East)
frame_tool(unmark)
frame_run(nox
  SCRIPT [=[
expect "entry form not defined"
menu 600
dialog DataSelDlg
  select 102 "WellMap"
  press 1
end
tool "Sel.In Rect."
drag 0 0 500 400
click 130 98
tool "Sel.Points"
click 130 98
tool "End Points"
menu 901
ok
]=]
  TRANSCRIPT [=[
message "" "entry form not defined"
dialog "DataSelDlg"
message "Frame" " | - | "
start @BIN@/vek *
]=])
map_expect_marks()
