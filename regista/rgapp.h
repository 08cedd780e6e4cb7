// RGApp: the master data program, the data-program frame over the data
// file "MasterData" (the shell starts it with that argument) with the menu
// "RGMENU", the entry forms of "EntryForm.MasterData", standard ASCII files
// "*.mas", and a record report ("RecordForm.MasterData") or a table report
// of the working set ("TableForm.MasterData"), whichever form was chosen
// last. Under playback the title it shows goes to the transcript.
#pragma once

#include "dataprog/fileeditor.h"
#include "platform/views/menu.h"

#include <cstdint>

// The menu: "&Data" (100 Select Working Set, 101 Delete Record, 102 Select
// Entry Form, 104 and 105 Standard ASCII Input and Output, 107 Printer
// Setup, 106 Exit), 200 "&Units", "&Report" (300 Print Report, 301 Select
// Table Form, 302 Select Record Form), 500 "Make Random", 600 "Load &Map",
// 400 "&Help".
extern const MenuResource RGMENU;

class RGApp : public FileEditor {
public:
    enum ReportKind : int16_t { NoReport = 0, RecordReport = 1, TableReport = 2 };

    // For the class registry: the window alone.
    RGApp();
    // arguments: those after the data base name, ended by null (at most
    // four); the first names the data file.
    RGApp(const char* dataBaseName, char** arguments);

    using FileEditor::selectEntryForm;
    using FileEditor::stdAsciiInput;
    using FileEditor::stdAsciiOutput;
    // The frame's commands with the mask "*.mas".
    virtual void stdAsciiInput();
    virtual void stdAsciiOutput();
    // An entry form of "EntryForm.MasterData"; the record shown in it.
    virtual void selectEntryForm();
    // The table form (report kind 2 when one was found or picked) or the
    // record form (report kind 1, also when none was) of the master data.
    virtual void selectTableForm();
    virtual void selectRecordForm();
    // Asks for a table form when none is loaded; fills the form from the
    // record shown (kind 1) or the working set (kind 2) and prints it. A
    // fill that comes to nothing prints nothing.
    virtual void printReport();

    int reportKind() const { return reportKind_; }

private:
    int16_t reportKind_ = NoReport;
};
