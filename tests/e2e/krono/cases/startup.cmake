# The start-up check of the column definition, each on a data base whose
# class the shell's command 203 prepares from an installation with a
# changed "Ionra_Conc_Time_Tab": a first field other than "Date" shows its
# message, writes the field list into the trace file "Dump" and ends krono
# at once, starting the shell again; a constituent named "Time" is refused
# with its own message, and a "Dump" left by an earlier run stays as it was.

# An installation whose column definition the function changes.
function(krono_installation name from to)
  set(copy ${WORK}/${name})
  file(COPY ${INSTALL}/ DESTINATION ${copy})
  file(READ ${copy}/ionratsc.str text)
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${copy}/ionratsc.str "${text}")
endfunction()

krono_installation(sampled "Date                10" "Sampled             10")
krono_run(sampled INSTALLATION ${WORK}/sampled
  SCRIPT [=[
menu 203
program krono
ok
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/krono @DB@ IonraConcTime
message "" "The first field in the file \"Ionra_Conc_Time_Tab\"\nmust be \"Date\".\nUse \"Tools - Data Structure Design\" option \nin the main VEK application to make correction.\n\nPress \"OK\" to exit this application."
start @BIN@/vek *
exit krono 0
]=])
file(READ ${WORK}/Dump dump)
if(NOT dump MATCHES "^0 Sampled " OR NOT dump MATCHES "\n1 Ca " OR NOT dump MATCHES "\n11 TDS ")
  krono_fail("the trace file does not list the fields:\n${dump}")
endif()

# A fresh data base, a trace file of an earlier run, and "Time" as the
# last constituent.
file(COPY_FILE ${INSTALL}/vek.000 ${DB})
file(WRITE ${WORK}/Dump "an earlier run\n")
krono_installation(time "TDS                 10   Num(Und) Fixed 1"
  "TDS                 10   Num(Und) Fixed 1\nTime                10   Num(Und) Fixed 2")
krono_run(time INSTALLATION ${WORK}/time
  SCRIPT [=[
menu 203
program krono
ok
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/krono @DB@ IonraConcTime
message "" "The file \"Ionra_Conc_Time_Tab\"\nholds a constituent named \"Time\".\nThis name is kept for the sampling dates.\nUse \"Tools - Data Structure Design\" option \nin the main VEK application to rename it.\n\nPress \"OK\" to exit this application."
start @BIN@/vek *
exit krono 0
]=])
file(READ ${WORK}/Dump dump)
if(NOT dump STREQUAL "an earlier run\n")
  krono_fail("the trace file of the earlier run changed:\n${dump}")
endif()
# Nothing was stored for the wells: the series was never made.
krono_names(names)
if(names MATCHES "WellIonraTSTables")
  krono_fail("the refused start made the series:\n${names}")
endif()
