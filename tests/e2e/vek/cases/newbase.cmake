# New data base: the question before an existing file is replaced, the
# template in its place, the name in VEK.INI and the title; without a
# template or an installation the old file and the current name stay.
vek_prepare()
file(WRITE ${DATA}/OLD.VEK "old contents\n")
vek_run(new
  SCRIPT [=[
menu 100
file @DATA@/OLD.VEK
expect "Erase existing data in\n@DATA@/OLD.VEK ?"
no
menu 100
file @DATA@/OLD.VEK
expect "Erase existing data in\n@DATA@/OLD.VEK ?"
yes
menu 100
file @DATA@/FRESH.VEK
]=]
  TRANSCRIPT [=[
title "VEK []"
file "Create New VEK Data Base" "*.VEK"
question "New VEK Data Base" "Erase existing data in\n@DATA@/OLD.VEK ?"
answer no
file "Create New VEK Data Base" "*.VEK"
question "New VEK Data Base" "Erase existing data in\n@DATA@/OLD.VEK ?"
answer yes
title "VEK [@DATA@/OLD.VEK]"
file "Create New VEK Data Base" "*.VEK"
title "VEK [@DATA@/FRESH.VEK]"
]=])
vek_same_file(${DATA}/OLD.VEK ${INSTALL}/vek.000)
vek_same_file(${DATA}/FRESH.VEK ${INSTALL}/vek.000)
vek_expect_setting(VEKDataBase "@DATA@/FRESH.VEK")
file(GLOB leftovers ${DATA}/.vek-*)
if(leftovers)
  vek_fail("copies left behind: ${leftovers}")
endif()

# An installation without the template.
file(MAKE_DIRECTORY ${WORK}/bare)
file(COPY ${UNITS} DESTINATION ${WORK}/bare)
vek_hash(${DATA}/OLD.VEK before)
vek_run(notemplate INSTALLATION ${WORK}/bare
  SCRIPT [=[
menu 100
file @DATA@/OLD.VEK
expect "Erase existing data in\n@DATA@/OLD.VEK ?"
yes
expect "Input file\n @WORK@/bare/vek.000 \nmissing !\nNo data base created."
]=]
  TRANSCRIPT [=[
title "VEK [@DATA@/FRESH.VEK]"
file "Create New VEK Data Base" "*.VEK"
question "New VEK Data Base" "Erase existing data in\n@DATA@/OLD.VEK ?"
answer yes
message "" "Input file\n @WORK@/bare/vek.000 \nmissing !\nNo data base created."
]=])
vek_hash(${DATA}/OLD.VEK after)
if(NOT before STREQUAL after)
  vek_fail("the old file was changed without a template")
endif()
vek_expect_setting(VEKDataBase "@DATA@/FRESH.VEK")

# No VEK and no installation beside the program.
vek_run(noinstallation INSTALLATION NONE
  SCRIPT [=[
menu 100
file @DATA@/OTHER.VEK
expect "Variable VEK not defined in AUTOEXEC.BAT file!"
]=]
  TRANSCRIPT [=[
title "VEK [@DATA@/FRESH.VEK]"
file "Create New VEK Data Base" "*.VEK"
message "" "Variable VEK not defined in AUTOEXEC.BAT file!"
]=])
if(EXISTS ${DATA}/OTHER.VEK)
  vek_fail("a data base was made without an installation")
endif()
vek_expect_setting(VEKDataBase "@DATA@/FRESH.VEK")
