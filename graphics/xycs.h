// XYCoordSys: a stored, scaled rectangular window onto a plane of world
// coordinates (metres), together with the recorded drawing that shows it:
// margin bands, the framed plot area, a grid or ticks and crosses, and axis
// labels. Programs set the window, steps and scales, build the axes, and then
// record line structures, areas, symbols and texts into the drawing through
// toDrawingX and toDrawingY (drawing units: 0.1 mm, y up).
//
// Stored form (kind 21, or a derived class's kind), a reference sequence:
//   0  parameter block, a byte sequence of 248 bytes:
//        0 useIniStyle (4), 4 XYCSParams (222), 226 clientWords (5 x 2),
//      236 legend box left, bottom, right, top (4 x 2), 244 legend cursor (2 x 2)
//   1  the drawing, or null
//   2  null (kept for the client programs)
//   3  units block, a byte sequence of 42 bytes: xUnit (21), yUnit (21)
//
// XYCSParams, 222 bytes:
//     0 xMin  8 yMin  16 xMax  24 yMax  32 xStep  40 yStep  48 xScale
//    56 yScale (doubles)   64 leftMargin  66 topMargin  68 rightMargin
//    70 bottomMargin (16 bits)   72 iniStyle (28)   100 style (28)
//   128 labelFont (52: face 34, bold 4, italic 4, underline 4, size 2,
//       colour 4)   180 xUnit (21)   201 yUnit (21)
// XYCSStyle, 28 bytes: border, back, frame, cLin, label (colours, 4 each),
//   vs, frameT, crossT, crossH (16 bits each).
//
// Settings section XYCS of VEK.INI, with their defaults:
//   Border "0 0 127"  Back "255 255 255"  Frame "127 127 127"
//   CLin "127 127 127"  Label "255 255 255"  VS "30"  FrameT "3"
//   CrossT "1"  CrossH "1000"  LMarg UMarg RMarg BMarg "125"
//   LabelFont "'Arial' 10 0 0 0 0 0 0"
#pragma once

#include "graphics/obasedrawing.h"
#include "graphics/pointarray.h"
#include "objbase/inifile.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"

#include <cstdint>
#include <memory>

class Area;
class LinStr;

constexpr int kXYCSStyleSize = 28;
constexpr int kXYCSParamsSize = 222;
constexpr int kXYCSBlockSize = 248;
constexpr int kXYCSUnitsSize = 42;
constexpr int kXYCSUnitLength = 21; // 20 characters and a zero byte

struct XYCSStyle {
    COLORREF border = 0; // fill of the margin bands; white: none
    COLORREF back = 0;   // fill of the plot area
    COLORREF frame = 0;  // frame line; white: no plot-area fill either
    COLORREF cLin = 0;   // grid lines, ticks and crosses
    COLORREF label = 0;  // axis labels
    int16_t vs = 0;      // kept for the client programs
    int16_t frameT = 0;  // pen width of the frame and the labels
    int16_t crossT = 0;  // pen width of grid lines, ticks and crosses
    int16_t crossH = 0;  // size of a cross; 1000 or more: full grid lines
};

struct XYCSParams {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double xStep = 0, yStep = 0;
    double xScale = 0, yScale = 0; // scale denominators: 5000 for 1:5000
    int16_t leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    XYCSStyle iniStyle; // as read from the settings
    XYCSStyle style;    // what the axes are drawn with
    FontSpec labelFont{};
    char xUnit[kXYCSUnitLength] = {};
    char yUnit[kXYCSUnitLength] = {};
};

// The stored byte images, little-endian.
void writeXYCSStyle(const XYCSStyle& style, uint8_t* out);
void readXYCSStyle(const uint8_t* in, XYCSStyle& style);
void writeXYCSParams(const XYCSParams& params, uint8_t* out);
void readXYCSParams(const uint8_t* in, XYCSParams& params);

// The built-in style of the drawing (not read from the settings).
XYCSStyle builtInXYCSStyle();

class XYCoordSys : public ObSeqObj {
public:
    // A new stored coordinate system of kind 21 (or of the derived class's
    // kind) holding two null elements, with the settings read; no drawing.
    // The window, steps and scales are 0 until the program sets them.
    XYCoordSys();
    explicit XYCoordSys(PersKind kind);
    // A new stored coordinate system of the kind (a derived one, such as the
    // cross section's) with room for its two elements: the settings copied
    // from settings (the XYCS defaults when null), the colour flag kept as
    // useIniStyle, the legend field empty. When both scales are positive the
    // axes are built at once; then the object is stored.
    XYCoordSys(PersKind kind, const XYCSParams* settings, int32_t colourFlag);
    // Opens a stored coordinate system (or a derived object) and loads it;
    // the settings are not read.
    explicit XYCoordSys(int32_t ref);
    // Stores the object, then lets the drawing and the object go.
    ~XYCoordSys() override;

    void store();
    void load();

    // readSettings on the object's own parameters.
    void setDefaults();
    // Units "m", the nine style keys into iniStyle, the built-in style into
    // style, the four margins and the label font from section XYCS.
    static void readSettings(XYCSParams& params);
    void setUseIniStyle(int32_t flag) { useIniStyle = flag; }

    // The drawing; null until the axes are built.
    OBaseDrawing* drawing() const { return drawing_.get(); }

    // World to drawing units: trunc((x - xMin) / xScale x 10000 + leftMargin
    // + 0.5), and the same for y with yMin, yScale and bottomMargin, cut to
    // the 16-bit range. A result that is no number (0 / 0 of a zero scale at
    // the window's edge) gives the margin.
    int16_t toDrawingX(double x) const;
    int16_t toDrawingY(double y) const;

    // Builds the drawing: bands, plot area, grid or ticks and crosses, frame
    // and labels. Called while there is no drawing; the drawing stays.
    void makeAxes();

    // Keeps the legend field (drawing units) and puts the legend cursor
    // 5 mm inside its left edge and 1 mm below its top. A field with
    // x1 < x2 and y1 < y2 is first recorded as a white box, framed with the
    // null pen; the axes are built first when there is no drawing yet. The
    // drawing's extent stays as it is.
    void setLegendField(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

    // Records the areas filled through the frame (axes first when there is
    // no drawing yet); second may be null. The pen, brush, fill colours and
    // mask mode are the caller's; this records clipping, a null pen and the
    // polygons.
    void fillAreas(Area* main, Area* second);
    // The same, also cut to the bounding box and the rings of window.
    void fillAreasInWindow(Area* main, Area* second, Area* window);
    // One piece: halved along its longer side while it holds more than 50
    // points, up to depth halvings.
    void fillSplit(float x0, float y0, float x1, float y1, Area* a, Area* b, Area* w,
                   int depth = 0);
    void fillLeaf(Area* a, Area* b, Area* w);
    // A null-terminated list with one point array per string, in drawing
    // units; null for null. freePointArrays deletes the arrays and the list.
    PointArray** toPointArrays(const LinStr* lines) const;
    static void freePointArrays(PointArray** list);

    // The halvings of fillSplit stop here: a piece that still holds more than
    // 50 points is recorded as it is.
    static constexpr int kMaxSplitDepth = 40;
    // Grid positions per axis that makeAxes draws at most; a finer grid is
    // left out (its lines would lie closer than the drawing can show).
    static constexpr int kMaxGridPositions = 1000;

    XYCSParams params;
    int32_t useIniStyle = 0;
    // Values of the client programs: the first three never stored, zero after
    // construction; clientWords stored; clientFlag zero after every
    // construction and never stored.
    int16_t clientShorts[2] = {};
    void* clientPointer = nullptr;
    int16_t clientWords[5] = {};
    int16_t clientFlag = 0;
    // Legend rectangle (drawing units); right -1: none. Stored.
    int16_t legendLeft = 0, legendBottom = 0, legendRight = -1, legendTop = 0;
    // Where the client writes its next legend entry. Stored.
    int16_t legendX = 0, legendY = 0;

protected:
    // The null pen of the border colour and, unless that is white, the four
    // margin bands around the plot area (left, bottom, right, top) of a
    // drawing width by height.
    static void recordBands(OBaseDrawing& d, COLORREF border, int16_t left, int16_t bottom, int16_t right,
                            int16_t top, int16_t width, int16_t height);
    // For a derived system that records its own frame in place of the axes:
    // the drawing becomes element 1 (null: none), the previous one is let go.
    void setDrawing(std::unique_ptr<OBaseDrawing> drawing);

private:
    void initNew();

    std::unique_ptr<OBaseDrawing> drawing_;
};
