# A data base left marked in use: dropped at the start without a word;
# opened, the check offers to clear the marker, and then it is used.
vek_prepare()
vek_use_data_base(${DATA}/USED.VEK)
vek_dbtool(mark ${DB})
vek_run(cleared
  SCRIPT [=[
menu 101
file @DB@
expect "Can't open \"@DB@\"\nFile corrupted or still in use.\n\nIf no program of VEK is running, the data base was left marked in use\nby a program that stopped without closing it.\nClear the in-use marker?"
yes
menu 200
]=]
  TRANSCRIPT [=[
title "VEK []"
file "Open VEK Data Base" "*.VEK"
title "VEK [@DB@]"
question "VEK" "Can't open \"@DB@\"\nFile corrupted or still in use.\n\nIf no program of VEK is running, the data base was left marked in use\nby a program that stopped without closing it.\nClear the in-use marker?"
answer yes
start @BIN@/regista @DB@ MasterData
]=])
file(READ ${DB} marker OFFSET 50 LIMIT 4 HEX)
if(NOT marker STREQUAL "00000000")
  vek_fail("the marker is still set: ${marker}")
endif()
vek_same_file(${DATA}/USED.bak ${DB})
