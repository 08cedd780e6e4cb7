// The program commands of the shell: the launch table, the launch sequence
// and what the form editor finds prepared (the frame setting, the stored
// graph lists, the empty form directories of user data files).
#include "vek/vekmain.h"

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obdict.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "objbase/ui/datasel.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// What a command does before the launch sequence.
enum class Before {
    Nothing,
    EntryFrame,
    ReportFrame,
    GraphList,     // check, report frame, the graph list stored
    DataClass,     // check, the class made when missing (202, 203)
    UserData,      // check, a user data file chosen (213)
    UserForm,      // check, frame, a user data file chosen, its form made (310, 371, 372)
    NonStandard,   // check, report frame, "NonStdForm" made (370)
};

struct LaunchEntry {
    int command;
    const char* program;
    // Blank-separated words after the data base name; a single blank for
    // none.
    const char* arguments;
    Before before;
    const char* graphList;
};

const LaunchEntry launchTable[] = {
    {200, "REGISTA.EXE", "MasterData", Before::Nothing, nullptr},
    {201, "IONRA.EXE", "Chemistry", Before::Nothing, nullptr},
    {202, "BATHO.EXE", "IonraConcDepth", Before::DataClass, nullptr},
    {203, "KRONO.EXE", "IonraConcTime", Before::DataClass, nullptr},
    {204, "ZIRI.EXE", "PumpTests", Before::Nothing, nullptr},
    {205, "LEVO.EXE", "Hydrographs", Before::Nothing, nullptr},
    {206, "ZAZ.EXE", " ", Before::Nothing, nullptr},
    {207, "STRATO.EXE", "WellLog", Before::Nothing, nullptr},
    {208, "PROFILA.EXE", "WellLog", Before::Nothing, nullptr},
    {209, "PANORD.EXE", "WellLog", Before::Nothing, nullptr},
    {210, "QUADRO.EXE", "StepDrawdown", Before::Nothing, nullptr},
    {211, "SIEVO.EXE", "GrainSizeCurve", Before::Nothing, nullptr},
    {212, "OMNIA.EXE", " ", Before::Nothing, nullptr},
    {213, "PERSO.EXE", nullptr, Before::UserData, nullptr},
    {300, "STRUKTA.EXE", " ", Before::Nothing, nullptr},
    {301, "LAYA.EXE", "EntryForm.MasterData MasterData", Before::EntryFrame, nullptr},
    {302, "LAYA.EXE", "EntryForm.Chemistry Chemistry+MasterData", Before::EntryFrame, nullptr},
    {303, "LAYA.EXE", "EntryForm.IonraConcDepth IonraConcDepth+MasterData", Before::EntryFrame, nullptr},
    {304, "LAYA.EXE", "EntryForm.IonraConcTime IonraConcTime+MasterData", Before::EntryFrame, nullptr},
    {305, "LAYA.EXE", "EntryForm.PumpTests PumpTests+MasterData", Before::EntryFrame, nullptr},
    {306, "LAYA.EXE", "EntryForm.Hydrographs Hydrographs+MasterData", Before::EntryFrame, nullptr},
    {307, "LAYA.EXE", "EntryForm.WellLog WellLog+MasterData", Before::EntryFrame, nullptr},
    {308, "LAYA.EXE", "EntryForm.StepDDTests StepDrawdown+MasterData", Before::EntryFrame, nullptr},
    {309, "LAYA.EXE", "EntryForm.GrainSizeCurve GrainSizeCurve+MasterData", Before::EntryFrame, nullptr},
    {310, "LAYA.EXE", nullptr, Before::UserForm, nullptr},
    {350, "LAYA.EXE", "RecordForm.MasterData MasterData", Before::ReportFrame, nullptr},
    {351, "LAYA.EXE", "TableForm.MasterData - MasterData", Before::ReportFrame, nullptr},
    {352, "LAYA.EXE", "RecordForm.Chemistry Chemistry+ChemistryPPM+MasterData - CHStiff", Before::GraphList,
     "CHStiff"},
    {353, "LAYA.EXE", "TableForm.Chemistry - Chemistry+ChemistryPPM+MasterData CHGrafs", Before::GraphList,
     "CHGrafs"},
    {354, "LAYA.EXE", "RecordForm.IonraConcDepth IonraConcDepth+MasterData - CHWLog", Before::GraphList, "CHWLog"},
    {355, "LAYA.EXE", "TableForm.IonraConcDepth - IonraConcDepth+MasterData", Before::Nothing, nullptr},
    {356, "LAYA.EXE", "RecordForm.IonraConcTime IonraConcTime+MasterData - CHTSWLog", Before::GraphList,
     "CHTSWLog"},
    {357, "LAYA.EXE", "TableForm.IonraConcTime - IonraConcTime+MasterData", Before::Nothing, nullptr},
    {358, "LAYA.EXE", "RecordForm.PumpTests PumpTests+MasterData PTT PTGrafs", Before::GraphList, "PTGrafs"},
    {359, "LAYA.EXE", "TableForm.PumpTests - PumpTests+MasterData", Before::ReportFrame, nullptr},
    {360, "LAYA.EXE", "RecordForm.Hydrographs Hydrographs+MasterData LEVOWL LEVOGraphs", Before::GraphList,
     "LEVOGraphs"},
    {361, "LAYA.EXE", "TableForm.Hydrographs - Hydrographs+MasterData", Before::ReportFrame, nullptr},
    {363, "LAYA.EXE", "RecordForm.WellLog WellLog+MasterData - WLGrafs", Before::GraphList, "WLGrafs"},
    {364, "LAYA.EXE", "TableForm.WellLog - WellLog+MasterData", Before::ReportFrame, nullptr},
    {365, "LAYA.EXE", "RecordForm.StepDDTests StepDrawdown+MasterData - QUADROGraphs", Before::GraphList,
     "QUADROGraphs"},
    {366, "LAYA.EXE", "TableForm.StepDDTests - StepDrawdown+MasterData", Before::ReportFrame, nullptr},
    {367, "LAYA.EXE", "RecordForm.GrainSizeCurve GrainSizeCurve+MasterData - SIEVOGraphs", Before::GraphList,
     "SIEVOGraphs"},
    {368, "LAYA.EXE", "MapForm - - MapGraphs", Before::GraphList, "MapGraphs"},
    {369, "LAYA.EXE", "ProfilaForm - - MapGraphs", Before::GraphList, "MapGraphs"},
    {370, "LAYA.EXE", "NonStdForm", Before::NonStandard, nullptr},
    {371, "LAYA.EXE", nullptr, Before::UserForm, nullptr},
    {372, "LAYA.EXE", nullptr, Before::UserForm, nullptr},
    {373, "ZIRUV.EXE", " ", Before::Nothing, nullptr},
};

// The graph lists the form editor offers, by name; each ended by null.
struct GraphList {
    const char* name;
    const char* texts[4];
};

const GraphList graphLists[] = {
    {"CHStiff", {"Stiff", nullptr}},
    {"CHWLog", {"IonraWellLog", nullptr}},
    {"CHTSWLog", {"IonraTSWLog", nullptr}},
    {"CHGrafs", {"Piper", "Wilcox", "Schoeller", nullptr}},
    {"LEVOGraphs", {"Hydrograph", nullptr}},
    {"PTGrafs", {"FitDiagram", nullptr}},
    {"WLGrafs", {"WellLog", nullptr}},
    {"QUADROGraphs", {"Diagram", nullptr}},
    {"SIEVOGraphs", {"Diagram", "SieveTable", "DiameterTable", nullptr}},
    {"MapGraphs", {"Drawing", nullptr}},
};

const LaunchEntry* entryOf(int command) {
    for (const LaunchEntry& e : launchTable)
        if (e.command == command) return &e;
    return nullptr;
}

} // namespace

std::string frameText(int a, int b, int c, int d) {
    std::string text;
    for (int n : {a, b, c, d}) text += intToTextWidth(static_cast<int16_t>(n), 7);
    return text;
}

void VEKMain::setEntryFormFrame() { writeMainSetting("Frame", frameText(10, 10, 1300, 1300).c_str()); }

void VEKMain::setReportFormFrame() { writeMainSetting("Frame", frameText(100, 10, 1800, 2500).c_str()); }

int VEKMain::launch(const char* program, const char* arguments) {
    if (currentDataBase) closeDataBase();
    int r = checkDataBase();
    if (r != 0) return r;
    makeBackup();
    OBApplView::launch(program, arguments);
    // The started program has the data base now and starts the shell again
    // when it ends; a failed start has been reported.
    quit();
    return 0;
}

const char* VEKMain::selectUserFile(const char* title) {
    static char name[50];
    name[0] = 0;
    OBApplView::openDataBase();
    if (!isDataBaseOpen()) return nullptr;
    static const int16_t userFiles[] = {KindIndexFile, 0};
    selectObject(title, "Enter user file name", userFiles, "UserFiles", name, sizeof name, this);
    closeDataBase();
    // The buffer stays empty after Cancel.
    return name[0] ? name : nullptr;
}

void VEKMain::storeGraphList(const char* name) {
    const GraphList* list = nullptr;
    for (const GraphList& g : graphLists)
        if (std::strcmp(g.name, name) == 0) list = &g;
    if (!list) return;
    OBApplView::openDataBase();
    if (!isDataBaseOpen()) return;
    {
        TxtLst texts(list->texts);
        std::unique_ptr<ObSerial> stream(texts.toSerial());
        if (stream) saveObjectAs(name, *stream);
    }
    closeDataBase();
}

int VEKMain::ensureEmptyDirectory(const char* name) {
    OBApplView::openDataBase();
    if (!isDataBaseOpen()) return 0;
    if (lookupObject(name) == 0) {
        OBaseTree directory;
        saveObjectAs(name, directory);
    }
    closeDataBase();
    return 1;
}

int VEKMain::userForm(int command) {
    if (checkDataBase() != 0) return 0;
    if (command == 310) setEntryFormFrame();
    else setReportFormFrame();
    const char* chosen = selectUserFile("Edit Entry Form");
    if (!chosen) return 0;
    const std::string file = chosen;
    const char* kind = command == 310 ? "EntryForm." : command == 371 ? "RecordForm." : "TableForm.";
    const std::string form = kind + file;
    if (!ensureEmptyDirectory(form.c_str())) return 0;
    const std::string arguments = form + (command == 372 ? " - " : " ") + file + "+MasterData";
    launch("LAYA.EXE", arguments.c_str());
    return 1;
}

void VEKMain::launchCommand(int command) {
    const LaunchEntry* e = entryOf(command);
    if (!e) return;
    switch (e->before) {
    case Before::Nothing: break;
    case Before::EntryFrame: setEntryFormFrame(); break;
    case Before::ReportFrame: setReportFormFrame(); break;
    case Before::GraphList:
        if (checkDataBase() != 0) return;
        setReportFormFrame();
        storeGraphList(e->graphList);
        break;
    case Before::DataClass:
        if (checkDataBase() != 0) return;
        if (!prepareDataClass(command)) return;
        break;
    case Before::UserData: {
        if (checkDataBase() != 0) return;
        const char* chosen = selectUserFile("Edit User Data");
        if (!chosen) return;
        const std::string file = chosen;
        launch(e->program, file.c_str());
        return;
    }
    case Before::UserForm: userForm(command); return;
    case Before::NonStandard:
        if (checkDataBase() != 0) return;
        setReportFormFrame();
        if (!ensureEmptyDirectory("NonStdForm")) return;
        break;
    }
    launch(e->program, e->arguments);
}
