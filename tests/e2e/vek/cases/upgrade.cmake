# The old class "Lithology" becomes "WellLog" with its forms when a
# program command checks the data base; with both present nothing moves
# and the user is told.
vek_prepare()
vek_use_data_base(${DATA}/OLD.VEK lithology)
vek_run(rename
  SCRIPT [=[
menu 207
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/strato @DB@ WellLog
]=])
vek_dbtool(names ${DB})
set(expected "EntryForm BaseTree (1 entries)\nEntryForm.WellLog BaseTree (1 entries)\nEntryForm.WellLog.Standard Serial log\nWellLog IndexFile\n")
if(NOT DBTOOL_OUTPUT STREQUAL expected)
  vek_fail("after the upgrade:\n${DBTOOL_OUTPUT}")
endif()

vek_use_data_base(${DATA}/BOTH.VEK lithology wellLog)
vek_run(both
  SCRIPT [=[
menu 208
expect "The old names\n   Lithology\nare not renamed to \"WellLog\": the data base holds the new names already.\nBoth are left as they are."
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
message "" "The old names\n   Lithology\nare not renamed to \"WellLog\": the data base holds the new names already.\nBoth are left as they are."
start @BIN@/profila @DB@ WellLog
]=])
vek_dbtool(names ${DB})
set(expected "EntryForm BaseTree (1 entries)\nEntryForm.Lithology BaseTree (1 entries)\nEntryForm.Lithology.Standard Serial log\nLithology IndexFile\nWellLog IndexFile\n")
if(NOT DBTOOL_OUTPUT STREQUAL expected)
  vek_fail("with both classes:\n${DBTOOL_OUTPUT}")
endif()
