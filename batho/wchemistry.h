// WChemistry: the concentration-depth program, the data-program frame over
// the data file "IonraConcDepth" (the shell starts it with that argument)
// opened as the chemistry tables file: the table of the current well edited
// in the table editor, shown as depth or level in a chosen length unit and
// in PPM or EPM, read and written as "*.cwt" text; chemical log designs, and
// the log of the current well shown, printed into the record report or
// stored as a drawing. Under playback the title it shows goes to the
// transcript.
//
// While the table editor is open nothing that reloads the table or makes
// another record current is allowed to drop what was typed: the commands
// that reload it are greyed, and every store of the record (navigation,
// picks, the working set, delete record, quit) first ends the edit as Save
// Data does; a cell that refuses keeps the editor open and the record where
// it is.
#pragma once

#include "chemistry/welldesigncmds.h"
#include "dataprog/fileeditor.h"
#include "platform/views/menu.h"

#include <cstdint>
#include <memory>

class BathoFile;
class ConversionTable;

// "&Data" 101-108, "&Tables" 120-129, "Log &Design" 600-604, "Di&splay"
// 700, "&Reports" 200, 202-204, "&Options" 300, 301, "Load &Map" 400,
// "Make &Random" 500, "&Help" 501.
extern const MenuResource BATHOMENU;

class WChemistry : public FileEditor {
public:
    enum : int {
        CmdEntryForm = 103,
        CmdDeleteRecord = 104,
        CmdAsciiInput = 105,
        CmdAsciiOutput = 106,
        CmdExit = 108,
        CmdEditTable = 120,
        CmdInsertRow = 121,
        CmdDeleteRow = 122,
        CmdSaveData = 123,
        CmdExitNoSave = 124,
        CmdDepth = 125,
        CmdLevel = 126,
        CmdDepthUnit = 127,
        CmdTableInput = 128,
        CmdTableOutput = 129,
        CmdPrintWorkingSet = 200,
        CmdPrintRecord = 202,
        CmdSaveDrawing = 203,
        CmdNonStandard = 204,
        CmdPpm = 300,
        CmdEpm = 301,
        CmdNewDesign = 600,
        CmdOldDesign = 601,
        CmdEditDesign = 602,
        CmdSaveDesign = 603,
        CmdSaveDesignAs = 604,
        CmdDisplay = 700,
    };
    // The size of a log shown by Display and proposed by Save Drawing.
    static constexpr int16_t kDisplayWidth = 1500, kDisplayHeight = 2500;
    static constexpr int kSaveWidthMm = 180, kSaveHeightMm = 250;

    // For the class registry: the window alone.
    WChemistry();
    // arguments: those after the data base name, ended by null (at most
    // four); the first names the data file.
    WChemistry(const char* dataBaseName, char** arguments);
    ~WChemistry() override;

    // 1 when the chemistry file passed its start-up check.
    int ready() const { return ready_; }
    BathoFile* chemistry() const { return chemistry_; }
    bool editing() const { return editing_ != 0; }
    int depthMode() const { return depthMode_; }
    WellDesignCommands& designs() { return designs_; }

    // Greys and enables the table, mode and unit commands.
    int menuOpened() override;
    void quit() override;

    // The commands.
    void editTable();
    void insertRow();
    void deleteRow();
    void saveData();
    void exitNoSave();
    void selectDepth();
    void selectLevel();
    void depthUnitCommand();
    void tableInput();
    void tableOutput();
    void showPpm();
    void showEpm();
    void newDesign();
    void oldDesign();
    void editDesign();
    void saveDesign();
    void saveDesignAs();
    void display();
    void printWorkingSet();
    void printRecord();
    void saveDrawing();
    void printNonStandard();
    void deleteRecordCommand();
    // Ctrl+D: a row while editing, else the record.
    void deleteKey();
    void asciiInput();
    void asciiOutput();
    void entryForm();

    // Ends an open edit as Save Data does: false when the current cell
    // refuses (the editor stays open).
    bool endEdit();

protected:
    // The design in use goes to "_Well_Design_Last" while the data base is
    // still open.
    void quitting() override;

private:
    static int recordCheck(void* app);
    // The design in use, made from the table when there is none; with
    // fitHeight above 0 a new one gets the scale at which the table's last
    // depth fits that height.
    IonraWellDesign& designFor(int fitHeight);
    // The table of the well shown reloaded; false (nothing to draw) when it
    // has fewer than two rows.
    bool tableToDraw();
    void setDepthUnit(const char* unit);

    BathoFile* chemistry_ = nullptr;
    std::unique_ptr<ConversionTable> conversions_;
    WellDesignCommands designs_{{}};
    uint8_t editing_ = 0;
    uint8_t depthMode_ = 1;
    int16_t ready_ = 0;
    bool quitDone_ = false;
};
