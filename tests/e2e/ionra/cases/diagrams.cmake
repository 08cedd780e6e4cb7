# ionra on its own shows the Piper and the Wilcox diagram of the group (the
# sample analyses and one well without a conductivity, which the Wilcox
# diagram reports), prints both report forms with the wells in their
# legends and stores a Piper diagram at the size chosen.
file(WRITE ${WORK}/extra.chm
  "<Well Ident> <Ca> <Mg> <Na> <K> <HCO3> <CO3> <SO4> <Cl> \r\n"
  "W-13 80.0 12.0 30.0 3.0 250.0 0.0 60.0 40.0 \r\n")
ionra_run(diagrams PROGRAM ionra ARGS @DB@ Chemistry
  SCRIPT [=[
menu 104
file @SAMPLES@/chemistry.chm
expect "Number of records in  @SAMPLES@/chemistry.chm \n12"
menu 104
file @WORK@/extra.chm
expect "Number of records in  @WORK@/extra.chm \n1"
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
menu 200
snap @SNAP@_piper.png
menu 201
expect "W-13\nAnalysis incomplete\nConductivity"
snap @SNAP@_wilcox.png
menu 301
menu 107
printer "PDF,@WORK@/wilcox.pdf"
menu 302
expect "W-13\nAnalysis incomplete\nConductivity"
menu 305
dialog DG_SAVE_DRV
set 101 "PiperSaved"
set 103 "100"
set 104 "125"
press 106
end
menu 108
]=]
  TRANSCRIPT [=[
title "Chemistry -- Samples [@DB@]"
file "Input from Standard ASCII File" "*.chm"
message "Input from Standard ASCII File" "Number of records in  @SAMPLES@/chemistry.chm \n12"
file "Input from Standard ASCII File" "*.chm"
message "Input from Standard ASCII File" "Number of records in  @WORK@/extra.chm \n1"
dialog "D_G_INDEX_SEL2"
dialog "D_G_INDEX_SEL2"
message "" "W-13\nAnalysis incomplete\nConductivity"
printer "PDF,@WORK@/report.pdf"
message "" "W-13\nAnalysis incomplete\nConductivity"
dialog "DG_SAVE_DRV"
start @BIN@/vek *
]=])

ionra_expect_snaps(piper wilcox)

# The printed Piper form: its title and every well of the legend.
ionra_expect_words(${WORK}/report.pdf "Piper Diagram" W-01 W-07 W-12 W-13 CATIONS ANIONS PAGES 1)

# The printed Wilcox form, without the well that lacks a conductivity in
# its legend.
ionra_expect_words(${WORK}/wilcox.pdf "Wilcox Diagram" W-01 W-12 "Salinity Hazard" WITHOUT W-13)

# The stored drawing, 100 by 125 mm.
ionra_expect_drawing(PiperSaved 1000 1250)
