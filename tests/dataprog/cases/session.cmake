# The frame program over the template data base: the title, the sample
# wells read in, two new wells typed, the field and record keys with the
# record stored first, a refused value and a refused store, the question of
# a pick in the list, Delete, standard ASCII output, and paging that leaves
# every object as it was; each run writes the identifier it quits on.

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
key PgUp
menu 901
ok
]=]
  TRANSCRIPT [=[
]=])
