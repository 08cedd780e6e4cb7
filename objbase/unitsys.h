// UnitSys: the data base's table of physical dimensions, each with named
// units and the factor that turns a value in the unit into the dimension's
// base unit. A unit name is unique in the whole table. Names compare
// blank-padded and case-sensitive (dimensions 20 characters, units 15).
//
// Stored table: a character sequence in slot 1 of the anchor object,
// little-endian: dimension count (2), then per dimension its unit count (2),
// its name (21: 20 characters and a zero byte) and per unit 26 bytes: name
// (16: 15 characters and a zero byte), factor (8, double), dimension index (2).
//
// Units file VEK.UNT: one unit a line, three words: dimension name (at most
// 19 characters kept), unit name (at most 14 kept), factor; "_" stands for a
// blank in the names. Written: dimension (20), blank, unit (15), blank, the
// factor in exponent form of width 16 with 7 decimals, CR LF.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

constexpr int kDimensionNameLength = 20;
constexpr int kUnitEntryNameLength = 15;

struct UnitEntry {
    char name[kUnitEntryNameLength + 1]; // padded with blanks
    double factor;
    int16_t dimension;
};

struct DimensionEntry {
    char name[kDimensionNameLength + 1]; // padded with blanks
    std::vector<UnitEntry> units;
    int unitCount() const { return static_cast<int>(units.size()); }
};

class UnitSys {
public:
    // Loads the stored table of the open data base (the units file when it
    // has none).
    UnitSys();
    // load false: an empty table, nothing read.
    explicit UnitSys(bool load);
    // Stores a changed table while the data base is open.
    virtual ~UnitSys();
    UnitSys(const UnitSys&) = delete;
    UnitSys& operator=(const UnitSys&) = delete;

    void clear();
    // The table in slot 1 of the anchor object; the installed units file
    // when the slot is empty.
    void loadStored();
    // Writes the table as a new stored object into slot 1 (the old one is
    // released). 1 done; 0 without an open data base.
    int store();
    // Reads the installation's VEK.UNT and stores it. Without an
    // installation or without the file: the message, the table unchanged.
    void loadInstalled();
    // Reads a units file in place of the table: 1 done. A line whose unit
    // has no factor, or a factor not above 0, or a table that would not fit
    // its stored object: a message naming the file and line, 0, and the
    // table as it was.
    int readText(const std::string& path);
    int readTextFrom(std::istream& in, const std::string& fileName);
    // Writes the table as a units file; 0 when the file cannot be made.
    int writeText(const char* path) const;
    void writeTextTo(std::ostream& out) const;

    // Adds a unit to a dimension (made when new); a unit met again in its
    // dimension takes the new factor. A unit of another dimension is
    // refused with a message. The dimension index, -1 when nothing was added.
    int addUnit(const char* dimensionName, const char* unitName, double factor);

    // Dimension and unit index of a unit; both -1 when unknown.
    void locateUnit(const char* unitName, int& dimensionIndex, int& unitIndex) const;
    int dimensionIndexOfUnit(const char* unitName) const;
    int unitIndex(const char* unitName) const;
    // The dimension that holds the unit; null when none.
    const DimensionEntry* dimension(const char* unitName) const;
    // -1 when none.
    int dimensionIndex(const char* dimensionName) const;
    // 1.0 with an empty table, 0.0 for an unknown unit.
    double factor(const char* unitName) const;
    // 1 / factor taken in single precision; 0.0 when that is 0.
    double inverseFactor(const char* unitName) const;
    void toBaseUnits(const char* unitName, float* values, int count) const;
    void fromBaseUnits(const char* unitName, float* values, int count) const;

    // out (room for count + 1) gets every dimension and a null; the count.
    int listDimensions(const DimensionEntry** out) const;
    // out gets up to max units of the dimension and a null, factors (when
    // not null) their factors; the dimension's unit count. 0 with out[0]
    // null for a bad index or an empty table.
    int listUnits(int dimensionIndex, const UnitEntry** out, double* factors, int max) const;
    int listUnitsOf(const char* dimensionName, const UnitEntry** out, double* factors,
                    int max) const;

    bool isEmpty() const { return dimensions_.empty(); }
    int dimensionCount() const { return static_cast<int>(dimensions_.size()); }
    const DimensionEntry* dimensionAt(int index) const;
    // The bytes the stored table takes.
    int storedSize() const;

    bool changed = false;

private:
    int findDimension(const char* paddedName) const;
    std::vector<DimensionEntry> dimensions_;
};

// The factor of a unit a program shows its values in, from the current
// units system: 1.0 for a unit it does not know (or no factor above 0, or
// no units system), so that a misspelt setting never scales values by 0.
double displayFactor(const char* unitName);
