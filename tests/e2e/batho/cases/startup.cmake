# The shell's Chemistry Concentration - Depth prepares the data class from
# the installation's structure files and starts batho. A table definition
# with one field, and one whose first field is not "Depth": batho says why
# it cannot work, shows its window and ends at once, and the shell starts
# again. Each on a data base of its own, with an installation whose
# definition file is changed.
set(message_one [=["You have no constituent defined yet.\nUse \"Tools - Data Structure Design\" option \nin the main VEK application\nand select old file \"Ionra_Conc_Depth_Tab\"\nto define constituents you need.\n\nPress \"OK\" to exit this application."]=])
set(message_first [=["The first field in the file \"Ionra_Conc_Depth_Tab\"\nmust be \"Depth\".\nUse \"Tools - Data Structure Design\" option \nin the main VEK application to make correction.\n\nPress \"OK\" to exit this application."]=])
foreach(kind IN ITEMS one first)
  set(installation ${WORK}/install-${kind})
  file(COPY ${INSTALL}/ DESTINATION ${installation})
  if(kind STREQUAL "one")
    file(WRITE ${installation}/ionrawlc.str "Depth               8    Num(Dim) Fixed 2  m\n")
  else()
    file(WRITE ${installation}/ionrawlc.str
      "Ca                  10   Num(Und) Fixed 2\nDepth               8    Num(Dim) Fixed 2  m\n")
  endif()
  file(COPY_FILE ${INSTALL}/vek.000 ${DB})
  set(transcript "title \"VEK [@DB@]\"
start @BIN@/batho @DB@ IonraConcDepth
message \"\" ${message_${kind}}
title \"Chemistry -- Concentration/Depth [IonraConcDepth; @DB@]\"
start @BIN@/vek *
exit batho 0
")
  batho_run(${kind} INSTALLATION ${installation}
    SCRIPT "menu 202\nprogram batho\nexpect ${message_${kind}}\n" TRANSCRIPT "${transcript}")
endforeach()
