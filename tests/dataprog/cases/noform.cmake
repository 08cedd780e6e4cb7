# A data file without an entry form: the message, the list alone; the entry
# form chosen in the data base's directory of master-data forms is stored
# with the data file (element 2). Quitting on no well writes no identifier.
frame_tool(noform)
frame_expect_tool("none" form)
frame_run(noform
  SCRIPT [=[
expect "entry form not defined"
menu 900
ok
menu 102
dialog DataSelDlg
  select 102 "Standard"
  press 1
end
menu 901
ok
snap @SNAP@
]=]
  TRANSCRIPT [=[
message "" "entry form not defined"
message "Frame" "Frame [MasterData; @DB@]"
dialog "DataSelDlg"
message "Frame" " | Well Ident | "
start @BIN@/vek *
]=])
frame_expect_tool("EntryForm.MasterData.Standard" form)
frame_expect_setting(LastMasterData "<missing>")
frame_expect_setting(LastIdent "<missing>")
