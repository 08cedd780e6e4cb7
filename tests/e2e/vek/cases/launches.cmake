# Every program command: the program and its exact arguments, the Frame
# setting written for the form editor (or left alone), the stored graph
# lists and the empty form directories; the user data file selection, also
# cancelled, and without any user data files.
vek_prepare()
set(DB ${DATA}/WELLS.VEK)
vek_dbtool(make ${DB} userfiles)
# The installation's files of the two chemistry classes that commands 202
# and 203 add to the data base.
file(GLOB chemistry ${INSTALL_SOURCE}/ionraw*.str ${INSTALL_SOURCE}/ionrats*.str
  ${INSTALL_SOURCE}/chwl*.frm ${INSTALL_SOURCE}/chts*.frm)
file(COPY ${chemistry} DESTINATION ${INSTALL})

set(entryFrame "     10     10   1300   1300")
set(reportFrame "    100     10   1800   2500")

# command|program|frame (E entry, R report, - not written)|arguments after
# the data base|what is asked first (user: the user file Springs)|a line
# the data base then lists
set(table
  "200|regista|-|MasterData||"
  "201|ionra|-|Chemistry||"
  "202|batho|-|IonraConcDepth||IonraConcDepth IndexFile"
  "203|krono|-|IonraConcTime||TableForm.IonraConcTime.Standard Form"
  "204|ziri|-|PumpTests||"
  "205|levo|-|Hydrographs||"
  "206|zaz|-|||"
  "207|strato|-|WellLog||"
  "208|profila|-|WellLog||"
  "209|panord|-|WellLog||"
  "210|quadro|-|StepDrawdown||"
  "211|sievo|-|GrainSizeCurve||"
  "212|omnia|-|||"
  "213|perso|-|UserFiles.Springs|user|"
  "300|strukta|-|||"
  "301|laya|E|EntryForm.MasterData MasterData||"
  "302|laya|E|EntryForm.Chemistry Chemistry+MasterData||"
  "303|laya|E|EntryForm.IonraConcDepth IonraConcDepth+MasterData||"
  "304|laya|E|EntryForm.IonraConcTime IonraConcTime+MasterData||"
  "305|laya|E|EntryForm.PumpTests PumpTests+MasterData||"
  "306|laya|E|EntryForm.Hydrographs Hydrographs+MasterData||"
  "307|laya|E|EntryForm.WellLog WellLog+MasterData||"
  "308|laya|E|EntryForm.StepDDTests StepDrawdown+MasterData||"
  "309|laya|E|EntryForm.GrainSizeCurve GrainSizeCurve+MasterData||"
  "310|laya|E|EntryForm.UserFiles.Springs UserFiles.Springs+MasterData|user|EntryForm.UserFiles.Springs BaseTree (0 entries)"
  "350|laya|R|RecordForm.MasterData MasterData||"
  "351|laya|R|TableForm.MasterData - MasterData||"
  "352|laya|R|RecordForm.Chemistry Chemistry+ChemistryPPM+MasterData - CHStiff||CHStiff Serial Stiff"
  "353|laya|R|TableForm.Chemistry - Chemistry+ChemistryPPM+MasterData CHGrafs||CHGrafs Serial Piper Wilcox Schoeller"
  "354|laya|R|RecordForm.IonraConcDepth IonraConcDepth+MasterData - CHWLog||CHWLog Serial IonraWellLog"
  "355|laya|-|TableForm.IonraConcDepth - IonraConcDepth+MasterData||"
  "356|laya|R|RecordForm.IonraConcTime IonraConcTime+MasterData - CHTSWLog||CHTSWLog Serial IonraTSWLog"
  "357|laya|-|TableForm.IonraConcTime - IonraConcTime+MasterData||"
  "358|laya|R|RecordForm.PumpTests PumpTests+MasterData PTT PTGrafs||PTGrafs Serial FitDiagram"
  "359|laya|R|TableForm.PumpTests - PumpTests+MasterData||"
  "360|laya|R|RecordForm.Hydrographs Hydrographs+MasterData LEVOWL LEVOGraphs||LEVOGraphs Serial Hydrograph"
  "361|laya|R|TableForm.Hydrographs - Hydrographs+MasterData||"
  "363|laya|R|RecordForm.WellLog WellLog+MasterData - WLGrafs||WLGrafs Serial WellLog"
  "364|laya|R|TableForm.WellLog - WellLog+MasterData||"
  "365|laya|R|RecordForm.StepDDTests StepDrawdown+MasterData - QUADROGraphs||QUADROGraphs Serial Diagram"
  "366|laya|R|TableForm.StepDDTests - StepDrawdown+MasterData||"
  "367|laya|R|RecordForm.GrainSizeCurve GrainSizeCurve+MasterData - SIEVOGraphs||SIEVOGraphs Serial Diagram SieveTable DiameterTable"
  "368|laya|R|MapForm - - MapGraphs||MapGraphs Serial Drawing"
  "369|laya|R|ProfilaForm - - MapGraphs||MapGraphs Serial Drawing"
  "370|laya|R|NonStdForm||NonStdForm BaseTree (0 entries)"
  "371|laya|R|RecordForm.UserFiles.Springs UserFiles.Springs+MasterData|user|RecordForm.UserFiles.Springs BaseTree (0 entries)"
  "372|laya|R|TableForm.UserFiles.Springs - UserFiles.Springs+MasterData|user|TableForm.UserFiles.Springs BaseTree (0 entries)"
  "373|ziruv|-|||"
)

set(pickSprings [=[
dialog DataSelDlg
select 102 "Springs"
press 1
end
]=])

foreach(entry IN LISTS table)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 command)
  list(GET fields 1 program)
  list(GET fields 2 frame)
  list(GET fields 3 arguments)
  list(GET fields 4 asked)
  list(GET fields 5 listed)
  vek_settings(VEKDataBase ${DB} Frame unchanged)
  set(script "menu ${command}\n")
  set(transcript "title \"VEK [@DB@]\"\n")
  if(asked STREQUAL "user")
    string(APPEND script "${pickSprings}")
    string(APPEND transcript "dialog \"DataSelDlg\"\n")
  endif()
  set(start "start @BIN@/${program} @DB@")
  if(NOT arguments STREQUAL "")
    string(APPEND start " ${arguments}")
  endif()
  string(APPEND transcript "${start}\n")
  vek_run(command${command} SCRIPT "${script}" TRANSCRIPT "${transcript}")
  if(frame STREQUAL "E")
    vek_expect_setting(Frame "${entryFrame}")
  elseif(frame STREQUAL "R")
    vek_expect_setting(Frame "${reportFrame}")
  else()
    vek_expect_setting(Frame "unchanged")
  endif()
  if(NOT listed STREQUAL "")
    vek_expect_listed("command ${command}" "${listed}")
  endif()
endforeach()

# An entry form directory that exists is kept as it is.
vek_run(existingForm
  SCRIPT [=[
menu 310
dialog DataSelDlg
select 102 "Wells"
press 1
end
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
dialog "DataSelDlg"
start @BIN@/laya @DB@ EntryForm.UserFiles.Wells UserFiles.Wells+MasterData
]=])
vek_expect_listed("the entry form directory of Wells kept"
  "EntryForm.UserFiles.Wells BaseTree (1 entries)\nEntryForm.UserFiles.Wells.Standard Serial kept")

# Cancel starts nothing, and the shell goes on.
vek_run(cancelled
  SCRIPT [=[
menu 213
dialog DataSelDlg
press 2
end
menu 102
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
dialog "DataSelDlg"
]=])

# A data base without user data files.
vek_use_data_base(${DATA}/PLAIN.VEK)
vek_run(nouserfiles
  SCRIPT [=[
menu 213
expect "There is no data 'UserFiles'"
menu 102
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
message "" "There is no data 'UserFiles'"
]=])

# Commands 202 and 203 make the chemistry class of a data base that lacks
# it, and only then start the program: the class and its forms, from the
# installation's files.
vek_use_data_base(${DATA}/OLDER.VEK)
vek_run(depthMade
  SCRIPT "menu 202\n"
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/batho @DB@ IonraConcDepth
]=])
vek_expect_listed("command 202" "IonraConcDepth IndexFile" "Ionra_Conc_Depth_Tab IndexFile"
  "EntryForm.IonraConcDepth.Standard Form" "RecordForm.IonraConcDepth.Standard Form"
  "TableForm.IonraConcDepth.Standard Form")
set(made "${DBTOOL_OUTPUT}")

# A data base that has the class: nothing is made, even when the
# installation could not give it.
file(REMOVE ${INSTALL}/chwlrf.frm ${INSTALL}/chtsrf.frm)
vek_run(depthPresent
  SCRIPT "menu 202\n"
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/batho @DB@ IonraConcDepth
]=])
vek_dbtool(names ${DB})
if(NOT DBTOOL_OUTPUT STREQUAL made)
  vek_fail("command 202 changed a data base that has the class:\n${DBTOOL_OUTPUT}")
endif()

# Without the record form file: its message, the other items made, and the
# program not started; the shell stays.
vek_run(timeMissing
  SCRIPT [=[
menu 203
expect "Input file\n @INSTALL@/CHTSRF.FRM \nmissing !\nData Base Invalid!!!"
menu 102
]=]
  TRANSCRIPT [=[
title "VEK [@DB@]"
message "" "Input file\n @INSTALL@/CHTSRF.FRM \nmissing !\nData Base Invalid!!!"
]=])
vek_expect_listed("command 203" "Ionra_Conc_Time_Tab IndexFile" "EntryForm.IonraConcTime.Standard Form"
  "TableForm.IonraConcTime.Standard Form")
string(FIND "${DBTOOL_OUTPUT}" "IonraConcTime IndexFile\n" at)
if(at EQUAL 0 OR DBTOOL_OUTPUT MATCHES "\nIonraConcTime IndexFile\n")
  vek_fail("command 203 marked a part of its class as the whole:\n${DBTOOL_OUTPUT}")
endif()

# The graph list "CHWLog" names the drawing field the depth program prints
# into; a data base holding the list of older shells gets it with the next
# report form of that class.
set(DB ${DATA}/OLDLIST.VEK)
vek_dbtool(make ${DB} oldGraphList)
vek_expect_listed("the old graph list" "CHWLog Serial IonraConcDepth")
vek_settings(VEKDataBase ${DB})
vek_run(oldGraphList
  SCRIPT "menu 354\n"
  TRANSCRIPT [=[
title "VEK [@DB@]"
start @BIN@/laya @DB@ RecordForm.IonraConcDepth IonraConcDepth+MasterData - CHWLog
]=])
vek_expect_listed("the graph list rewritten" "CHWLog Serial IonraWellLog")
