# ionra on its own shows the Stiff diagram of the first well and prints it
# through its record form, stores it at the size chosen, sets the
# Schoeller range and shows and prints the Schoeller diagram of the group
# (the two wells without sulphate reported), then asks for the Stiff
# diagrams of one of them and of the other, whose cations and anions do
# not balance (which storing it warns of, as quitting does).
file(WRITE ${WORK}/extra.chm
  "<Well Ident> <Ca> <Mg> <Na> <K> <HCO3> <CO3> <Cl> \r\n"
  "X-1 80.0 12.0 30.0 3.0 280.0 0.0 40.0 \r\n"
  "X-2 200.0 12.0 30.0 3.0 50.0 0.0 10.0 \r\n")
ionra_run(stiffschoeller PROGRAM ionra ARGS @DB@ Chemistry
  SCRIPT [=[
menu 104
file @SAMPLES@/chemistry.chm
expect "Number of records in  @SAMPLES@/chemistry.chm \n12"
menu 104
file @WORK@/extra.chm
expect "Number of records in  @WORK@/extra.chm \n2"
menu 202
snap @SNAP@_stiff.png
menu 303
menu 307
dialog DG_SAVE_DRV
set 101 "StiffSaved"
set 103 "150"
set 104 "100"
press 106
end
menu 101
dialog D_G_INDEX_SEL2
press 103
press 104
end
menu 100
dialog D_G_INDEX_SEL2
press 103
press 104
end
menu 403
input "0.5"
input "50"
menu 203
expect "X-1\nAnalysis incomplete\nSO4"
expect "X-2\nAnalysis incomplete\nSO4"
snap @SNAP@_schoeller.png
menu 107
printer "PDF,@WORK@/schoeller.pdf"
menu 304
expect "X-1\nAnalysis incomplete\nSO4"
expect "X-2\nAnalysis incomplete\nSO4"
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
key PgDn
menu 202
expect "X-1\nAnalysis incomplete\nSulphate"
key PgDn
menu 202
expect "X-2\nSee balance error !!!"
expect "X-2\nCations and anions do not balance"
menu 108
expect "X-2\nSee balance error !!!"
]=]
  TRANSCRIPT [=[
title "Chemistry -- Samples [@DB@]"
file "Input from Standard ASCII File" "*.chm"
message "Input from Standard ASCII File" "Number of records in  @SAMPLES@/chemistry.chm \n12"
file "Input from Standard ASCII File" "*.chm"
message "Input from Standard ASCII File" "Number of records in  @WORK@/extra.chm \n2"
dialog "DG_SAVE_DRV"
dialog "D_G_INDEX_SEL2"
dialog "D_G_INDEX_SEL2"
input "Schoeller Range" "Enter minimum value for Schoeller diagram [EPM]"
input "Schoeller Range" "Enter maximum value for Schoeller diagram [EPM]"
message "" "X-1\nAnalysis incomplete\nSO4"
message "" "X-2\nAnalysis incomplete\nSO4"
printer "PDF,@WORK@/report.pdf"
message "" "X-1\nAnalysis incomplete\nSO4"
message "" "X-2\nAnalysis incomplete\nSO4"
message "" "X-1\nAnalysis incomplete\nSulphate"
message "" "X-2\nSee balance error !!!"
message "" "X-2\nCations and anions do not balance"
message "" "X-2\nSee balance error !!!"
start @BIN@/vek *
]=])

ionra_expect_snaps(stiff schoeller)

# The printed Stiff form of the first well: its title, the diagram's
# element names and heading.
ionra_expect_words(${WORK}/report.pdf "Stiff Diagram" W-01 HCO Na+K "Milliequivalents per liter" PAGES 1)

# The printed Schoeller form, without the wells that lack sulphate in its
# legend.
ionra_expect_words(${WORK}/schoeller.pdf "Schoeller Diagram" W-01 W-12 EPM WITHOUT X-1 X-2)

# The stored drawing, 150 by 100 mm.
ionra_expect_drawing(StiffSaved 1500 1000)
