// Picks of wells on a map: the positions of a data file's records, from the
// fields "X" and "Y" of the record or of its master, compared in the map's
// units, and the marks that a rectangle, an area, points or a click give.
//
// A position is read from the field's value: a number with a unit holds it
// in the base unit of its dimension whatever unit it is shown in, and is
// turned into the unit the map was made in (the map's xUnit and yUnit,
// through the units system), so that a pick selects the same wells however
// the fields are shown. Other fields are read as the numbers their texts
// show. A record where either field has no value has no position.
//
// With L the selection level, the picks give mark L + 1 to the wells they
// take whose mark is lower; the marks are written straight into the index.
// Reading the positions loads every record; the record in memory (of the
// file and its master) and their current keys are as they were afterwards.
#pragma once

#include <cstdint>
#include <vector>

class Area;
class DoubleLst;
class Format;
class OBaseMFile;
class XYCoordSys;

class WellPicker {
public:
    // The positions are read in the map's units; without a map, as stored.
    WellPicker(OBaseMFile& file, const XYCoordSys* map);

    // Both "X" and "Y" are there (in the record or its master).
    bool hasFields() const { return x_ && y_; }

    // The position of every record that has one, in key order (the index
    // position of each); read once, on first use.
    struct Well {
        int position;
        double x, y;
    };
    const std::vector<Well>& wells();

    // The number of marks changed.
    int selectInRectangle(int level, double x1, double x2, double y1, double y2);
    int selectInArea(int level, Area& area);
    int selectNearestToPoints(int level, const DoubleLst& xs, const DoubleLst& ys);
    // The index position of the well nearest to the point, whatever its
    // mark (the first of equal distances), its mark raised to L + 1 when
    // lower; -1 when no record has a position.
    int pickNearest(int level, double x, double y);

    // Squared distances from this far on are no candidates.
    static constexpr double kFarthest = 1.0e20;

private:
    bool readPosition(double& x, double& y) const;
    double toMap(Format* field, double mapFactor) const;
    // The marks of the index, and one changed in place and in the index.
    void readMarks();
    void raise(int position, int level);

    OBaseMFile& file_;
    Format* x_ = nullptr;
    Format* y_ = nullptr;
    bool xInMaster_ = false, yInMaster_ = false;
    double xFactor_ = 1.0, yFactor_ = 1.0;
    bool read_ = false;
    std::vector<Well> wells_;
    std::vector<uint8_t> marks_;
    int changed_ = 0;
};
