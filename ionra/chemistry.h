// Chemistry: the chemistry samples program, the data-program frame over
// the water-sample file (IonraFile) of the data class its first argument
// names ("Chemistry", as the shell starts it), with the menu "IONRAMENU":
// samples shown in PPM or EPM, the balance-error limit of the store
// warning, the value range of the Schoeller diagram, table and record
// reports, and old sample files converted into standard ASCII files. Under
// playback the title it shows goes to the transcript.
#pragma once

#include "dataprog/fileeditor.h"
#include "platform/views/menu.h"

#include <cstdint>
#include <memory>

class ConversionTable;
class IonraFile;
class OBaseDrawing;

// The menu: "&Data" (100 to 108), "&Diagrams" (200 to 203), "&Print" (301
// to 304, 309 to 312), "Sa&ve" (305 to 308), "&Options" (400 to 403),
// "&Map" (500 to 502), 600 "Make &Random" and 700 "&Help".
extern const MenuResource IONRAMENU;

class Chemistry : public FileEditor {
public:
    static constexpr double kDefaultBalanceLimit = 10.0;
    static constexpr double kDefaultSchoellerMinimum = 0.1;
    static constexpr double kDefaultSchoellerMaximum = 400.0;

    // For the class registry: the window alone.
    Chemistry();
    // arguments: those after the data base name, ended by null (at most
    // four); the first names the sample file's data class.
    Chemistry(const char* dataBaseName, char** arguments);
    ~Chemistry() override;

    // The frame's exit, and the conversion table with it.
    void quit() override;
    int paint(Port& port) override;
    // "Show PPM Values" only while EPM values are shown, "Show EPM Values"
    // only while PPM values are.
    int menuOpened() override;

    // The commands.
    void makeDataGroup();
    void selectEntryForm();
    void convertOldFile();
    void printWorkingSet();
    void printGroup();
    void printRecordData();
    void printNonstandardReport();
    void showPpmValues();
    void showEpmValues();
    void setBalanceLimit();
    void setSchoellerRange();
    void groupFromMap();
    void workingSetFromMap();

    // The diagrams of the group (Piper, Wilcox, Schoeller) and of the
    // current sample (Stiff): in a view (200 to 203), printed through their
    // report forms (301 to 304), stored under a name (305 to 308).
    void showPiper();
    void showWilcox();
    void showStiff();
    void showSchoeller();
    void printPiper();
    void printWilcox();
    void printStiff();
    void printSchoeller();
    void savePiper();
    void saveWilcox();
    void saveStiff();
    void saveSchoeller();
    // The report form's first drawing fields "Piper", "Wilcox" and
    // "Schoeller" get their diagrams at the fields' sizes, with the print
    // settings.
    void bindReportDiagrams();
    // The report form's first drawing field "Stiff" gets the Stiff diagram
    // of the current sample; it stays empty when that cannot be drawn.
    void bindStiffField();
    // The Stiff diagram of the record in memory, or null when it cannot be
    // drawn: the sample does not balance within the limit or lacks an
    // element (the message is shown).
    std::unique_ptr<OBaseDrawing> stiffOfCurrentSample(int width, int height, int display);

    // The table report of the form shown: its rows from the working set
    // (level 1) or the group (level 2), the selection running first when
    // that is empty; no rows at another level.
    void tableReport(int level);
    // The record report of the record shown.
    void recordReport();

    IonraFile* samples() const;
    int unit() const { return unit_; }
    double balanceLimit() const { return balanceLimit_; }
    double schoellerMinimum() const { return schoellerMinimum_; }
    double schoellerMaximum() const { return schoellerMaximum_; }
    ConversionTable* conversionTable() const { return table_.get(); }

private:
    enum Diagram : int { PiperDiagram, WilcoxDiagram, StiffDiagram, SchoellerDiagram };
    // The diagram at the size; null when the Stiff diagram cannot be drawn.
    std::unique_ptr<OBaseDrawing> buildDiagram(int which, int width, int height, int display);
    void showDiagram(int which);
    void saveDiagram(int which);
    void setUnit(int flag);
    void updateMenu();
    // The report form's "EPM" field names the unit shown.
    void markReportUnit();
    void releaseTable();

    uint8_t unit_ = 0;
    std::unique_ptr<ConversionTable> table_;
    double balanceLimit_ = kDefaultBalanceLimit;
    double schoellerMinimum_ = kDefaultSchoellerMinimum;
    double schoellerMaximum_ = kDefaultSchoellerMaximum;
};
