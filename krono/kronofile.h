// KronoFile: the data file of the concentration-time program (linked to
// "MasterData") with what the program keeps per well against time: the
// constituents named by the column definition "Ionra_Conc_Time_Tab" ("Date"
// first, then one number field per constituent) with their descriptions
// in "WellIonraTSConstDescr", the time series of every well
// ("WellIonraTSTables", chtsdata.h), the working time interval, the PPM/EPM
// mode and the table editor of one well's series.
//
// The editor shows the current well's samples inside the working interval.
// Saving replaces exactly those samples of that well, whatever the series
// was loaded with in between (drawings and interpolation load other wells
// and windows) and whichever record is current by then.
#pragma once

#include "dataprog/obaseefile.h"
#include "krono/datetime.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CHTSData;
class ForNum;
class GenTableEdit;
class IonraConst;
class OBaseXFile;
class SeriesTable;
class Window;

class KronoFile : public OBaseEFile {
public:
    static constexpr const char* kDefinitionName = "Ionra_Conc_Time_Tab";
    static constexpr const char* kDescriptionsName = "WellIonraTSConstDescr";
    static constexpr int kInsertRowKey = 0x2049; // Ctrl+I
    static constexpr int kDeleteRowKey = 0x2044; // Ctrl+D

    // For the class registry.
    KronoFile();
    // The entry-form data file over the stored data file, linked to
    // "MasterData"; the interval 1901-01-01 00:00 to 2001-01-01 00:00. When
    // the column definition passes the start-up check, the series is opened
    // (made and stored when missing).
    KronoFile(Window* owner, int32_t file);
    ~KronoFile() override;

    // While the table editor is open the edit is ended first, as Save Data
    // ends it (its rows stored under the well it shows): a refused commit
    // refuses the store, so no other record becomes current meanwhile.
    int storeRecord() override;

    // 1 when the start-up check passed (the program ends otherwise).
    int startupPassed() const { return startup_; }

    // The working interval, also the series' window.
    void setInterval(DateTime beginning, DateTime end);
    DateTime intervalBeginning() const { return beginning_; }
    DateTime intervalEnd() const { return end_; }

    // The current record's well identifier, trimmed; empty when blank.
    std::string currentIdent();
    // The current well's samples inside the working interval into the
    // series' working copy, in the file's unit mode; without an identifier
    // the working copy is emptied, so that nothing of another well is shown.
    void loadCurrent();
    // The working copy as the current well's samples inside the interval;
    // nothing without an identifier.
    void storeCurrent();
    // The current well's samples inside the interval from a *.ctt file: 1
    // when read and stored; 0 without series or identifier, or when the
    // file was refused (nothing changes then).
    int readCtt(std::istream& in);
    // The current well's samples inside the interval as a *.ctt file; 0
    // without series.
    int writeCtt(std::ostream& out);

    // Opens the table editor on the current well (an open editor is only
    // brought to the top).
    void editTable();
    // Commits the editor and stores its rows: 0 when the commit refused
    // (the editor stays open); 1, also without an editor.
    int saveTable();
    // Closes the editor; what was edited is dropped.
    void exitTable();
    void insertRow();
    void deleteRow();

    // The values shown from now on in EPM or PPM (the working copy is
    // converted at once, as the next load would); nothing while the editor
    // is open.
    void setEpm();
    void setPpm();

    // The description of the constituent of that name (blank-padded), and
    // its values in the working copy (null when it holds none); null when
    // no constituent has the name.
    IonraConst* findConstituent(const char* name, float** values = nullptr);

    CHTSData* series() const { return series_.get(); }
    GenTableEdit* editor() const { return editor_.get(); }
    SeriesTable* seriesTable() const { return seriesTable_.get(); }
    bool isEpm() const { return epm_ != 0; }
    int constituentCount() const { return constituentCount_; }
    const std::string& constituentName(int c) const { return names_[static_cast<size_t>(c)]; }
    IonraConst* description(int c) const { return descriptions_[static_cast<size_t>(c)].get(); }
    // The formats of the editor's columns as last built.
    const std::vector<std::unique_ptr<ForNum>>& columnFormats() const { return columnFormats_; }

private:
    int startupCheck();
    void openSeries();
    void makeColumnFormats();
    void closeEditor();

    std::unique_ptr<SeriesTable> seriesTable_;
    std::unique_ptr<GenTableEdit> editor_;
    std::unique_ptr<CHTSData> series_;
    DateTime beginning_{1901, 1, 1, 0, 0};
    DateTime end_{2001, 1, 1, 0, 0};
    std::unique_ptr<OBaseXFile> definition_;
    std::vector<std::unique_ptr<IonraConst>> descriptions_;
    // The constituent names (a null-ended list for the series) and the
    // order of the editor's columns.
    std::vector<std::string> names_;
    std::vector<std::string> columnNames_;
    Window* owner_ = nullptr;
    int16_t constituentCount_ = 0;
    int16_t columnCount_ = 0;
    std::vector<std::unique_ptr<ForNum>> columnFormats_;
    uint8_t epm_ = 0;
    uint8_t startup_ = 0;
    // The well and window the open editor shows.
    std::string editorIdent_;
    DateTime editorBeginning_;
    DateTime editorEnd_;
};
