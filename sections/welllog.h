// WellLog: the log of one well in memory: the lithological intervals from
// the ground down, the construction (hole, casing, screens, annulus), the
// header values taken from the well's record, and the state of the column
// drawing (welllogdraw.cpp).
//
// Depths run down from the ground surface; depths, lengths and diameters are
// metres. An interval list holds the bottom depth of each interval; interval
// i reaches up to the bottom of interval i - 1 (the first from depth 0).
// Drawing units are tenths of a millimetre, y up: at scale 1 : n one metre
// is 10000 / n units.
//
// Stored form (OBWellLog), a serial stream of: the ident (50 bytes), then
// lithology depths, screen starts, screen ends (float lists), lithology
// codes, lithology comments (text lists), casing depths, casing diameters,
// hole depths, hole diameters, annulus depths (float lists), annulus codes
// (text list). The header values are not stored.
#pragma once

#include "dataprog/floatlst.h"
#include "objbase/inifile.h"
#include "objbase/txtlst.h"

#include <algorithm>
#include <cstdint>
#include <memory>

class OBaseDrawing;
class OBaseMFile;
class ObSerial;
class StratoUnitIndex;

// A stepped wall of the column: the wall lies at lengths[i] (metres from
// the axis, negative to the left) from the depth before (0 for the first)
// down to depths[i].
struct WallProfile {
    FloatLst depths;
    FloatLst lengths;

    void add(float depth, float length) {
        depths.append(depth);
        lengths.append(length);
    }
    int count() const { return std::min(depths.count(), lengths.count()); }
};

class WellLog {
public:
    static constexpr int kIdentSize = 50;
    static constexpr int kUnitNameSize = 30;

    // Empty lists; the unit names of [WellLog] LengthUnit and DiamUnit
    // ("m" by default) with their factors (1.0 for a unit the units system
    // does not know).
    WellLog();
    virtual ~WellLog();
    WellLog(const WellLog&) = delete;
    WellLog& operator=(const WellLog&) = delete;

    // Cut to 49 characters.
    void setIdent(const char* text);

    // The header from the data file's current record: ident, X, Y, Z, the
    // concrete block, the scales, the measuring point height (ZM - Z, or
    // half the block height without ZM) and the water-level depth (-1
    // without SWL). Nothing changes when the file has no current key.
    void setFromRecord(OBaseMFile& file);

    void storeOn(ObSerial& stream) const;
    void readFrom(ObSerial& stream);

    // --- the column drawing (welllogdraw.cpp) ----------------------------
    // Every coordinate is held to 16 bits; a scale that is not above 0 maps
    // every depth to the ground line and every length to the axis.
    void setDrawingScales(OBaseDrawing* target, int16_t axisX, int16_t top, double horizontal,
                          double vertical);
    // Depth 0 on top y, the last lithology depth on bottom y.
    void fitToRange(int16_t bottomY, int16_t topY);
    // Fits the vertical scale and the drawing height to each other for a log
    // drawn on its own (height 0: from the scale); the number of strips, 0
    // when there is nothing to draw or the height leaves no room below the
    // header.
    int fitVerticalScale(int16_t width, int16_t height);
    int16_t depthToY(double depth) const;
    int16_t lengthToX(double length) const;
    float xToLength(int x) const;

    void drawLithology(OBaseDrawing& target, int16_t leftX, int16_t rightX, int16_t lowestY,
                       int16_t highestY);
    void drawColumn(OBaseDrawing& target, int16_t leftX, int16_t rightX);
    // One region between two walls, filled piece by piece with the symbols of
    // the interval list, then outlined. The region ends where the left wall
    // ends.
    void drawConstruction(const WallProfile& left, const WallProfile& right,
                          const FloatLst& intervalDepths, const TxtLst& intervalCodes,
                          StratoUnitIndex* units);
    void drawHoleLabels();
    void drawCasingLabels();
    void drawIntervalLabels(const FloatLst& depths, const FloatLst& values, int16_t leftX,
                            int16_t rightX);

    // The deepest lithology depth, 0 without intervals.
    float lastDepth() const;
    // True when no list holds anything.
    bool isEmpty() const;

    // --- data -------------------------------------------------------------
    char ident[kIdentSize];
    float z = 0.0f;
    double x = 0.0;
    double y = 0.0;
    FloatLst lithologyDepths;
    TxtLst lithologyCodes;
    TxtLst lithologyComments;
    StratoUnitIndex* lithologyUnits = nullptr; // not owned
    char lengthUnit[kUnitNameSize];
    char diameterUnit[kUnitNameSize];
    double lengthFactor = 1.0;
    double diameterFactor = 1.0;
    FloatLst screenStarts;
    FloatLst screenEnds;
    FloatLst casingDepths;
    FloatLst casingDiameters;
    FloatLst holeDepths;
    FloatLst holeDiameters;
    FloatLst annulusDepths;
    TxtLst annulusCodes;
    StratoUnitIndex* annulusUnits = nullptr; // not owned
    StratoUnitIndex* screenUnits = nullptr;  // not owned
    float blockDx = 0.0f;
    float blockDy = 0.0f;
    float blockHeight = 0.0f;
    float measuringPointHeight = 0.0f;
    double verticalScale = 0.0;
    double horizontalScale = 20.0;
    // Depth of the water level below the ground, -1 when unknown.
    double waterLevelDepth = -1.0;

    // --- drawing state and style -----------------------------------------
    OBaseDrawing* drawing = nullptr; // not owned
    int16_t xOrigin = 0;
    int16_t columnTop = 0;
    // The strip (page) of a long log being drawn, 0 for the first.
    int16_t stripIndex = 0;
    int16_t drawingWidth = 0;
    int16_t drawingHeight = 0;
    int16_t headerHeight = 0;
    // Labels and the stick-up are drawn only when both are 0.
    int16_t annotationSwitch[2] = {0, 0};
    int16_t holeLabelX = 0;
    int16_t holeLabelWidth = 0;
    int16_t casingLabelX = 0;
    int16_t casingLabelWidth = 0;
    COLORREF labelLineColour = 0;
    FontSpec labelFont;
    // The drawing a program last made of the log, kept with it.
    std::unique_ptr<OBaseDrawing> lastDrawing;

private:
    bool annotated() const { return annotationSwitch[0] == 0 && annotationSwitch[1] == 0; }
    // The wall of a construction list on one side (sign -1 left, +1 right),
    // down to the last lithology depth: a deeper interval is cut at it; with
    // close set, a list that ends above it is closed at the axis.
    WallProfile constructionWall(const FloatLst& depths, const FloatLst& diameters, int sign,
                                 bool close) const;
    static WallProfile straightWall(float depth, float length);
    int16_t fullHeight() const;
};

// The data file whose records give the logs' headers (the "WellLog" data
// file of the running program); null until the program sets it.
void setWellLogRecordSource(OBaseMFile* file);
OBaseMFile* wellLogRecordSource();
