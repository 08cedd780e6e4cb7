# Cross Section (208) of the shell starts profila, which selects the working
# set and the group W-01, W-02 and W-05, builds a new section from W-01 to
# W-04 whose elevation range comes from the group, puts the wells within
# 50 m of its line into the group, loads the map "WellMap" and picks a new
# section line on it from W-09 to W-06, edits the parameters to take it,
# gets and plots the intersection line of "WaterTable" and saves the section
# as "LineA"; then opens it again, edits its horizontal scale, shows the
# elevations in feet, saves it as "LineB", shows its dimension, prints it
# into a PDF file and exits, starting the shell again.
profila_run(session
  SCRIPT [=[
menu 208
program profila
menu 200
dialog D_G_INDEX_SEL2
press 103
press 104
end
menu 201
dialog D_G_INDEX_SEL2
select 100 "W-01"
select 100 "W-02"
select 100 "W-05"
press 104
end
menu 100
dialog D_G_C_S_PAR
snap @WORK@/parameters.png
set 103 "1250"
set 105 "2480"
set 113 "1725"
set 115 "2040"
set 107 "5000"
set 109 "1000"
press 120
end
menu 202
input "50"
menu 301
dialog DataSelDlg
set 101 "WellMap"
press 1
end
tool "Section Line"
drag 128 285 387 200
snap @WORK@/map.png
menu 106
dialog D_G_C_S_PAR
press 120
end
menu 400
dialog DataSelDlg
set 101 "WaterTable"
press 1
end
menu 402
menu 105
dialog DataSelDlg
set 101 "LineA"
press 1
end
menu 102
dialog DataSelDlg
set 101 "LineA"
press 1
end
menu 106
dialog D_G_C_S_PAR
set 107 "10000"
press 120
end
menu 108
pick "ft"
menu 105
dialog DataSelDlg
set 101 "LineB"
press 1
end
menu 114
dialog D_G_MAP_S_P
press 107
end
snap @SNAP@
menu 112
menu 115
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/profila @DB@ WellLog
dialog "D_G_INDEX_SEL2"
dialog "D_G_INDEX_SEL2"
dialog "D_G_C_S_PAR"
input "Select Working Group Within Range" "Enter distance [m]"
dialog "DataSelDlg"
dialog "D_G_C_S_PAR"
dialog "DataSelDlg"
dialog "DataSelDlg"
dialog "DataSelDlg"
dialog "D_G_C_S_PAR"
list "Elevation"
dialog "DataSelDlg"
dialog "D_G_MAP_S_P"
start @BIN@/vek *
exit profila 0
]=])

# The group: the wells within 50 m of the line from W-01 to W-04; W-05,
# picked by hand, has left it.
profila_tool(${MARKS_EXE} marks ${DB} WellLog)
string(STRIP "${TOOL_OUTPUT}" marks)
string(REPLACE "\n" ", " marks "${marks}")
set(expected "W-01 2, W-02 2, W-03 2, W-04 2, W-05 1, W-06 1, W-07 1, W-08 1, W-09 1, W-10 1, W-11 1, W-12 1")
if(NOT marks STREQUAL expected)
  profila_fail("the marks are ${marks}, not ${expected}")
endif()

# "LineA": the range of the group (60 to 140 in steps of 10 for W-01 at
# 131.42 m with its log down to 62 m), the end points picked on the map
# (within the map's pixels of W-09 and W-06) and the intersection line
# plotted beside the frame's lines; "LineB" its copy at 1:10000, its frame
# alone.
function(profila_section name out)
  profila_tool(${SECTION_EXE} ${DB} ${name})
  string(REPLACE "\n" ";" lines "${TOOL_OUTPUT}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([a-zA-Z]+) (.*)$")
      set(${out}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
profila_section(LineA a)
profila_section(LineB b)
foreach(check IN ITEMS "a_bottom 60" "a_top 140" "a_step 10" "a_hScale 5000" "a_vScale 1000"
    "b_bottom 60" "b_top 140" "b_hScale 10000" "b_vScale 1000")
  string(REPLACE " " ";" pair "${check}")
  list(GET pair 0 key)
  list(GET pair 1 value)
  if(NOT "${${key}}" STREQUAL "${value}")
    profila_fail("${key} is '${${key}}', not ${value}")
  endif()
endforeach()
foreach(check IN ITEMS "a_startX 980" "a_startY 1640" "a_endX 2440" "a_endY 2120")
  string(REPLACE " " ";" pair "${check}")
  list(GET pair 0 key)
  list(GET pair 1 well)
  string(REGEX REPLACE "\\..*" "" whole "${${key}}")
  math(EXPR off "${whole} - ${well}")
  if(off GREATER 20 OR off LESS -20)
    profila_fail("${key} is ${${key}}, not near ${well}")
  endif()
endforeach()
if(a_lines LESS 100 OR NOT b_lines LESS 40)
  profila_fail("LineA records ${a_lines} lines and LineB ${b_lines}: the intersection line is not where it belongs")
endif()

# The printed section: the report form's title and the elevation labels in
# feet, the unit beside the top ones.
profila_pdf(${WORK}/section.pdf text)
foreach(label IN ITEMS "Cross Section" "ft 459.32" "459.32 ft" "426.51" "196.85")
  string(FIND "${text}" "${label}" at)
  if(at LESS 0)
    profila_fail("the printed section lacks '${label}':\n${text}")
  endif()
endforeach()
