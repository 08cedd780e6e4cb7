# Make Random over the sample wells, the entry window on W-05: the first
# variable offered is "Z" ("X" and "Y" come before it in the record and are
# left out), saved under the name proposed, its own; then the model of SWL
# saved under a name of the user's, which the next save lists among the
# random models. "LastRDM" names the model saved last; the entry window
# stays on its well.
frame_run(makerandom
  SCRIPT [=[
menu 104
file @WELLS@
ok
key PgDn
key PgDn
key PgDn
key PgDn
menu 901
ok
key Tab
type "Edited before Make Random"
menu 500
pick 0
dialog DataSelDlg
  press 1
end
menu 901
ok
key Shift+Tab
menu 500
pick "SWL"
dialog DataSelDlg
  set 101 "SWL_1998"
  press 1
end
menu 901
ok
]=]
  TRANSCRIPT [=[
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
message "Frame" "W-05 | Well Ident | W-05"
list "Random Mdl. Variable"
dialog "DataSelDlg"
message "Frame" "W-05 | Location | Edited before Make Random"
list "Random Mdl. Variable"
dialog "DataSelDlg"
message "Frame" "W-05 | Well Ident | W-05"
start @BIN@/vek *
]=])
frame_expect_setting(LastRDM "SWL_1998")
frame_expect_tool("Edited before Make Random" value W-05 Location)

# The models are kept: the save dialog of the next one lists both.
frame_run(listed
  SCRIPT [=[
menu 500
pick "SWL"
dialog DataSelDlg
  select 102 "Z"
  select 102 "SWL_1998"
  press 2
end
]=]
  TRANSCRIPT [=[
list "Random Mdl. Variable"
dialog "DataSelDlg"
start @BIN@/vek *
]=])
frame_expect_setting(LastRDM "SWL_1998")
