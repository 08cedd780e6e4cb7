// Persistent kinds: the 16-bit stored type of every object (bits 2-15 of its
// descriptor). Elementary kinds hold plain bytes; every other kind holds
// 4-byte references, which are released when the object dies.
#pragma once

#include <cstdint>

// The kinds by the names of the table, each prefixed with Kind.
enum PersKind : int16_t {
    KindUndefined = 0,
    KindCharSequence = 1,
    KindIntSequence = 2,
    KindLongSequence = 3,
    KindFloatSequence = 4,
    KindDoubleSequence = 5,
    KindObjectSequence = 6,
    KindSerial = 7,
    KindDictionary = 8,
    KindText = 9,
    KindBaseTree = 10,
    KindIndex = 11,
    KindIndexFile = 12,
    KindForm = 13,
    KindTextField = 14,
    KindDataField = 15,
    KindDrawField = 16,
    KindDataColumn = 17,
    KindDrawing = 18,
    KindLineStructure = 19,
    KindArea = 20,
    KindXYCoordSystem = 21,
    KindGridModel = 22,
    KindRandomModel = 23,
    KindWedge = 24,
    KindMapTextList = 25,
    KindPattern = 26,
    KindLithologicalUnit = 27,
    KindStratoUnitIndex = 28,
    KindWellLog = 29,
    KindWellLogs = 30,
    KindCrossSection = 31,
    KindLEVOData = 32,
    KindLEVOIndex = 33,
    KindPumpingTest = 34,
    KindIonraConstituent = 35,
    KindIonraLogDesign = 36,
};

constexpr int kKindCount = 37;

// The kind's name; "Undefined" for a kind outside the table.
const char* kindName(int kind);
// 1 when base is kind or lies on kind's chain of base kinds; nothing counts
// as derived from kind 0.
int isKindOf(int kind, int base);
// The table's flag; a kind outside the table counts as elementary.
int isElementary(int kind);
// The kind's ancestor among 0 to 8.
int baseKind(int kind);
// The kind's direct base (0 for kinds outside the table).
int parentKind(int kind);
