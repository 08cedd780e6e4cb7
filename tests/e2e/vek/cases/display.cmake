# The display-parameter editors of the Customization menu: a colour, a font
# and a translated text of the Piper diagram written to VEK.INI as the
# diagram reads them; Cancel and an empty choice write nothing. Pictures of
# the item list (SNAP) and of the colour dialog are kept for a person to
# look at.
vek_prepare()
get_filename_component(snapDir ${SNAP} DIRECTORY)
set(COLOURSNAP ${snapDir}/vek_display_colour.png)
file(REMOVE ${SNAP} ${COLOURSNAP})

vek_run(piper
  SCRIPT "
menu 400
dialog D_G_CUST_SEL
  select 100 \"Border Color (Display)\"
  select 100 \"Labels Font (Display)\"
  select 100 \"'Cations' Text\"
  snap @SNAP@
  press 102
end
dialog \"Border Color (Display)\"
  press 102
  snap ${COLOURSNAP}
  press 100
end
dialog D_G_FNT_COL
  press 100
  dialog \"Font Selection\"
    select 100 \"Times New Roman\"
    select 101 \"14\"
    check 103 1
    press 1
  end
  press 101
  dialog D_G_COL_SEL
    select 103 255
    select 104 255
    select 105 0
    press 100
  end
  press 102
end
input \"KATIONEN\"
"
  TRANSCRIPT [=[
title "VEK []"
dialog "D_G_CUST_SEL"
dialog "D_G_COL_SEL"
dialog "D_G_FNT_COL"
dialog "Font Selection"
dialog "D_G_COL_SEL"
input "'Cations' Text" "Translation of 'CATIONS'"
]=])

set(expected "[Piper]\nPiperBorderDisp=0 0 63\nPiperLabFontDisp='Times New Roman' 14 255 255 0 0 1 0 \nCations=KATIONEN\n")
file(READ ${WINDIR}/VEK.INI settings)
if(NOT settings STREQUAL expected)
  vek_fail("VEK.INI holds\n${settings}\nnot\n${expected}")
endif()

# A text answered with Cancel, a list cancelled, a list with nothing chosen.
vek_run(nothing
  SCRIPT [=[
menu 404
dialog D_G_CUST_SEL
  select 100 0
  press 102
end
input -
menu 410
dialog D_G_CUST_SEL
  select 100 3
  press 103
end
menu 407
dialog D_G_CUST_SEL
  press 102
end
]=]
  TRANSCRIPT [=[
title "VEK []"
dialog "D_G_CUST_SEL"
input "\"Depth\" text" "Translation of 'Depth'"
dialog "D_G_CUST_SEL"
dialog "D_G_CUST_SEL"
]=])
file(READ ${WINDIR}/VEK.INI after)
if(NOT after STREQUAL expected)
  vek_fail("VEK.INI changed to\n${after}")
endif()

foreach(picture IN ITEMS ${SNAP} ${COLOURSNAP})
  if(NOT EXISTS ${picture})
    vek_fail("no picture ${picture}")
  endif()
endforeach()
message(STATUS "display editors: ${SNAP}, ${COLOURSNAP}")
