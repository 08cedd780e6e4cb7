# General Data Units beyond the change of one field (session.cmake): Cancel
# keeps the unit the dialog showed chosen; on a data class with a master,
# OK changes a unit of each structure, and both are what the dialog shows
# after a restart; the master data program, started again, shows its
# values in the unit chosen.
frame_run(cancel
  SCRIPT [=[
menu 104
file @WELLS@
ok
menu 200
dialog DLG_GD_UN
  select 104 "X [m]"
  select 105 "ft"
  press 0
end
menu 200
dialog DLG_GD_UN
  select 104 "X [m]"
  press 0
end
]=]
  TRANSCRIPT [=[
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
dialog "DLG_GD_UN"
dialog "DLG_GD_UN"
start @BIN@/vek *
]=])
frame_expect_tool("1250.00" value W-01 X)

frame_run(both CLASS StepDrawdown
  SCRIPT [=[
menu 200
dialog DLG_GD_UN
  select 104 "Step Duration [min]"
  select 105 "h"
  select 104 "X [m]"
  select 105 "km"
  press 106
end
]=]
  TRANSCRIPT [=[
dialog "DLG_GD_UN"
start @BIN@/vek *
]=])

frame_run(restart CLASS StepDrawdown
  SCRIPT [=[
menu 200
dialog DLG_GD_UN
  select 104 "Step Duration [h]"
  select 104 "X [km]"
  press 0
end
]=]
  TRANSCRIPT [=[
dialog "DLG_GD_UN"
start @BIN@/vek *
]=])

frame_run(master
  SCRIPT [=[
type "\t\t\t\t\t"
menu 901
ok
]=]
  TRANSCRIPT [=[
message "Frame" "W-01 | X | 1.25"
start @BIN@/vek *
]=])
frame_expect_tool("1.25" value W-01 X)
