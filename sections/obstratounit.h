// OBStratoUnit: a lithological unit stored in the data base (kind 27), a
// reference sequence of two elements:
//   0  a byte sequence of 287 bytes: 0 code (21), 21 comment (250),
//      271 permeable flag (4), 275 background (4), 279 line colour (4),
//      283 cell width (2), 285 cell height (2)
//   1  the pattern as a stored pattern (kind 26), or null
#pragma once

#include "objbase/obseq.h"
#include "sections/stratounit.h"

#include <memory>

class OBStratoUnit : public ObSeqObj {
public:
    static constexpr int kFieldsSize = 287;

    // Writes the unit as a new object of kind 27 (store).
    explicit OBStratoUnit(const StratoUnit& unit);
    // Opens a stored unit.
    explicit OBStratoUnit(int32_t r);

    // Element 0 anew from the unit's fields, element 1 a new stored pattern
    // (null without one).
    void store();
    // A new unit of the stored fields and pattern; null without element 0.
    // A damaged object gives what its bytes hold, zeros for the rest.
    std::unique_ptr<StratoUnit> makeUnit() const;

private:
    const StratoUnit* unit_ = nullptr; // what store writes; not owned
};
