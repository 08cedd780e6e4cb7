// StratoUnitIndex: a stored index (kind 28) from unit codes to stored units
// (OBStratoUnit), with the unit loaded last kept as a one-unit cache: the
// column drawing asks for the same code many times in a row.
//
// The data base holds three: "StratoUnits" (the lithological units),
// "Annulus" (the annulus fillings) and "Screen" (the screen symbols, read
// from the installation's screen.dlt whenever the well-log store opens).
#pragma once

#include "objbase/index.h"
#include "sections/stratounit.h"

#include <memory>

class OBaseDrawing;
class Port;

class StratoUnitIndex : public Index {
public:
    // A new empty index.
    StratoUnitIndex();
    // Opens a stored index.
    explicit StratoUnitIndex(int32_t r);
    ~StratoUnitIndex() override;

    // The unit of the code (trailing blanks do not count, case does): the
    // cached one when its code matches, else the index's, which becomes
    // current and cached. Null when the code is not there; the cache stays.
    StratoUnit* find(const char* code);
    // The unit of the current entry, now cached; null when there is none.
    StratoUnit* loadCurrent();
    // Stores a copy of the unit under its code (replacing a unit of that
    // code) and returns the copy loaded back; null for a null unit, a unit
    // without code or a full index.
    StratoUnit* add(const StratoUnit* unit);
    // Drops the cached unit (the units stored stay).
    void dropCached() { cached_.reset(); }

    // The cached unit's fill and legend box; nothing without one.
    void fillSymbol(OBaseDrawing& drawing, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void drawLegendBox(Port& port, int x1, int y1, int x2, int y2);

private:
    std::unique_ptr<StratoUnit> cached_;
};

// The stored index of that name; without one (or when the name holds
// something else), a new index stored under the name.
std::unique_ptr<StratoUnitIndex> openUnitIndex(const char* name);
