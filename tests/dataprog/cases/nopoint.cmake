# No sample well has a DWL, the last variable offered: the model has no
# point, nothing is saved and "LastRDM" keeps what it held; choosing no
# variable does nothing; with an empty working set Make Random says nothing
# at all. A record shown that may not be stored (a negative total depth)
# stops the command before it offers anything.
file(WRITE ${WORK}/windir/VEK.INI "[VEK]\nLastRDM=Before\n")
frame_run(nopoint
  SCRIPT [=[
menu 104
file @WELLS@
ok
type "\t\t\t\t\t\t\t\t\t-5"
menu 500
menu 901
ok
type "62"
menu 500
pick 4
expect "There is no point in this model !"
menu 500
pick -
menu 100
dialog D_G_INDEX_SEL2
  press 102
  press 104
end
menu 500
pick "SWL"
menu 901
ok
]=]
  TRANSCRIPT [=[
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
beep
message "Frame" "W-01 | Total Depth | -5.00"
list "Random Mdl. Variable"
message "" "There is no point in this model !"
list "Random Mdl. Variable"
dialog "D_G_INDEX_SEL2"
list "Random Mdl. Variable"
message "Frame" " | Total Depth | "
start @BIN@/vek *
]=])
frame_expect_setting(LastRDM "Before")
