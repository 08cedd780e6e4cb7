// WLogs: the well-log store of a data base, stored as "StratoLogs" (kind
// 30): an index from well idents to stored logs (OBWellLog). It owns the
// three unit indexes ("StratoUnits", "Annulus", "Screen") and the log in
// use, whose header comes from the well's record in the record source
// (wellLogRecordSource).
#pragma once

#include "objbase/index.h"
#include "sections/stratounitindex.h"
#include "sections/welllog.h"

#include <memory>

class WLogs : public Index {
public:
    static constexpr int kMaxIdent = 99;

    // A new empty store, with its unit indexes.
    WLogs();
    // Opens a stored store, with its unit indexes.
    explicit WLogs(int32_t r);
    // Writes the current log back (unless it is an empty log of a well that
    // had none) and stores the three unit indexes under their names.
    ~WLogs() override;

    WellLog* current() const { return current_.get(); }
    // Makes the log of the ident current: 1 when the store holds one, 0
    // when an empty log (with that ident) takes its place. The header comes
    // from the record source's record of that ident; without one it keeps
    // its defaults. A null, blank or too long (100 characters or more) ident
    // gives 0 and changes nothing.
    int select(const char* ident);
    // Stores the log under its ident, replacing the log stored before.
    void add(const WellLog* log);
    // add of the current log, unless its ident is blank.
    void storeCurrent();
    // Opens "StratoUnits" and "Annulus" (made and stored when missing) and
    // reads "Screen" anew from screen.dlt of the installation directory.
    void loadUnits();

    std::unique_ptr<StratoUnitIndex> lithologyUnits;
    std::unique_ptr<StratoUnitIndex> annulusUnits;
    std::unique_ptr<StratoUnitIndex> screenUnits;

private:
    std::unique_ptr<WellLog> current_;
    // Whether the current log came from the store.
    bool currentStored_ = false;
};
