/*
 * Answers questions about kinds from one table, in which a kind's code is its row number and base
 * is the row of its direct base. The walks up the chain go through parentKind, which ends them
 * with 0 for a root kind or one outside the table.
 */
#include "objbase/perskind.h"

namespace {
struct KindRow {
    const char* name;
    int16_t base;
    bool elementary;
};

// Row order is the code.
constexpr KindRow kKinds[kKindCount] = {
    {"Undefined", 0, false},
    {"CharSequence", 0, true},
    {"IntSequence", 0, true},
    {"LongSequence", 0, true},
    {"FloatSequence", 0, true},
    {"DoubleSequence", 0, true},
    {"ObjectSequence", 0, false},
    {"Serial", 6, false},
    {"Dictionary", 6, false},
    {"Text", 6, false},
    {"BaseTree", 8, false},
    {"Index", 6, false},
    {"IndexFile", 6, false},
    {"Form", 6, false},
    {"TextField", 6, false},
    {"DataField", 6, false},
    {"DrawField", 6, false},
    {"DataColumn", 6, false},
    {"Drawing", 6, false},
    {"LineStructure", 6, false},
    {"Area", 6, false},
    {"XYCoordSystem", 6, false},
    {"GridModel", 6, false},
    {"RandomModel", 6, false},
    {"Wedge", 1, true},
    {"MapTextList", 6, false},
    {"Pattern", 1, true},
    {"LithologicalUnit", 6, false},
    {"StratoUnitIndex", 8, false},
    {"WellLog", 7, false},
    {"WellLogs", 8, false},
    {"CrossSection", 6, false},
    {"LEVOData", 6, false},
    {"LEVOIndex", 11, false},
    {"PumpingTest", 1, true},
    {"IonraConstituent", 1, true},
    {"IonraLogDesign", 1, true},
};

bool inTable(int kind) {
    return kind >= 0 && kind < kKindCount;
}
} // namespace

const char* kindName(int kind) {
    return inTable(kind) ? kKinds[kind].name : "Undefined";
}

int parentKind(int kind) {
    return inTable(kind) ? kKinds[kind].base : 0;
}

// Climbs from kind towards the root: 33 goes to 11, 6, then 0, so isKindOf(33, 6) is 1 and
// isKindOf(6, 33) is 0. A kind outside the table still matches itself.
int isKindOf(int kind, int base) {
    // Every base lies below its kind in the table, so the walk ends.
    for (int k = kind; k != 0; k = parentKind(k))
        if (k == base) return 1;
    return 0;
}

int isElementary(int kind) {
    return inTable(kind) ? kKinds[kind].elementary : 1;
}

int baseKind(int kind) {
    int k = kind;
    // Kinds 1 to 8 stand for themselves, even 7 and 8, whose base is 6. Kind 28 gives 8, and 33
    // goes by 11 to 6.
    while (k > 8)
        k = parentKind(k);
    return k < 0 ? 0 : k;
}
