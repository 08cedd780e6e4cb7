#include "graphics/xycs.h"

#include "graphics/saturate.h"
#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "platform/core/classregistry.h"

#include <cmath>
#include <cstring>

VEK_REGISTER_CLASS(XYCoordSys, ObSeqObj);

namespace {

const char* const kSection = "XYCS";

// Both units metres; the rest of each name's bytes zero.
void setMetres(XYCSParams& p) {
    for (char* unit : {p.xUnit, p.yUnit}) {
        std::memset(unit, 0, kXYCSUnitLength);
        std::strcpy(unit, "m");
    }
}

// 0 / 0 of a zero scale at the window's edge gives the margin.
int16_t toShort(double v, int16_t margin) {
    return std::isnan(v) ? margin : truncToShort(v);
}

} // namespace

void writeXYCSStyle(const XYCSStyle& s, uint8_t* out) {
    putLE32(out + 0, s.border);
    putLE32(out + 4, s.back);
    putLE32(out + 8, s.frame);
    putLE32(out + 12, s.cLin);
    putLE32(out + 16, s.label);
    putLE16(out + 20, s.vs);
    putLE16(out + 22, s.frameT);
    putLE16(out + 24, s.crossT);
    putLE16(out + 26, s.crossH);
}

void readXYCSStyle(const uint8_t* in, XYCSStyle& s) {
    s.border = static_cast<COLORREF>(getLE32(in + 0));
    s.back = static_cast<COLORREF>(getLE32(in + 4));
    s.frame = static_cast<COLORREF>(getLE32(in + 8));
    s.cLin = static_cast<COLORREF>(getLE32(in + 12));
    s.label = static_cast<COLORREF>(getLE32(in + 16));
    s.vs = getLE16(in + 20);
    s.frameT = getLE16(in + 22);
    s.crossT = getLE16(in + 24);
    s.crossH = getLE16(in + 26);
}

void writeXYCSParams(const XYCSParams& p, uint8_t* out) {
    const double reals[] = {p.xMin, p.yMin, p.xMax, p.yMax, p.xStep, p.yStep, p.xScale, p.yScale};
    for (int i = 0; i < 8; ++i)
        putDoubleLE(out + 8 * i, reals[i]);
    putLE16(out + 64, p.leftMargin);
    putLE16(out + 66, p.topMargin);
    putLE16(out + 68, p.rightMargin);
    putLE16(out + 70, p.bottomMargin);
    writeXYCSStyle(p.iniStyle, out + 72);
    writeXYCSStyle(p.style, out + 100);
    writeFontSpecBytes(p.labelFont, out + 128);
    std::memcpy(out + 180, p.xUnit, kXYCSUnitLength);
    std::memcpy(out + 201, p.yUnit, kXYCSUnitLength);
}

void readXYCSParams(const uint8_t* in, XYCSParams& p) {
    double* reals[] = {&p.xMin, &p.yMin, &p.xMax, &p.yMax, &p.xStep, &p.yStep, &p.xScale, &p.yScale};
    for (int i = 0; i < 8; ++i)
        *reals[i] = getDoubleLE(in + 8 * i);
    p.leftMargin = getLE16(in + 64);
    p.topMargin = getLE16(in + 66);
    p.rightMargin = getLE16(in + 68);
    p.bottomMargin = getLE16(in + 70);
    readXYCSStyle(in + 72, p.iniStyle);
    readXYCSStyle(in + 100, p.style);
    readFontSpecBytes(in + 128, p.labelFont);
    std::memcpy(p.xUnit, in + 180, kXYCSUnitLength);
    std::memcpy(p.yUnit, in + 201, kXYCSUnitLength);
}

XYCSStyle builtInXYCSStyle() {
    XYCSStyle s;
    s.border = 0x00FFFFFF;
    s.back = 0x00FFFFFF;
    s.frame = 0;
    s.cLin = 0;
    s.label = 0;
    s.vs = 20;
    s.frameT = 3;
    s.crossT = 1;
    s.crossH = 20;
    return s;
}

// --- construction ----------------------------------------------------------

// Two null elements from the start.
XYCoordSys::XYCoordSys() : ObSeqObj(KindXYCoordSystem, 8) {
    initNew();
}

XYCoordSys::XYCoordSys(PersKind kind) : ObSeqObj(kind, 8) {
    initNew();
}

XYCoordSys::XYCoordSys(PersKind kind, const XYCSParams* settings, int32_t colourFlag)
    : ObSeqObj(kind, 8) {
    if (settings)
        params = *settings;
    else
        setDefaults();
    useIniStyle = colourFlag;
    if (params.xScale > 0 && params.yScale > 0) makeAxes();
    store();
}

void XYCoordSys::initNew() {
    setDefaults();
    useIniStyle = 1;
}

XYCoordSys::XYCoordSys(int32_t r) : ObSeqObj(r) {
    load();
    clientFlag = 0;
}

XYCoordSys::~XYCoordSys() {
    store();
    drawing_.reset();
}

void XYCoordSys::setDefaults() {
    readSettings(params);
}

void XYCoordSys::readSettings(XYCSParams& p) {
    setMetres(p);
    XYCSStyle& s = p.iniStyle;
    s.border = iniReadColor(kSection, "Border", "0 0 127");
    s.back = iniReadColor(kSection, "Back", "255 255 255");
    s.frame = iniReadColor(kSection, "Frame", "127 127 127");
    s.cLin = iniReadColor(kSection, "CLin", "127 127 127");
    s.label = iniReadColor(kSection, "Label", "255 255 255");
    s.vs = static_cast<int16_t>(iniReadInt(kSection, "VS", "30"));
    s.frameT = static_cast<int16_t>(iniReadInt(kSection, "FrameT", "3"));
    s.crossT = static_cast<int16_t>(iniReadInt(kSection, "CrossT", "1"));
    s.crossH = static_cast<int16_t>(iniReadInt(kSection, "CrossH", "1000"));
    p.style = builtInXYCSStyle();
    p.leftMargin = static_cast<int16_t>(iniReadInt(kSection, "LMarg", "125"));
    p.topMargin = static_cast<int16_t>(iniReadInt(kSection, "UMarg", "125"));
    p.rightMargin = static_cast<int16_t>(iniReadInt(kSection, "RMarg", "125"));
    p.bottomMargin = static_cast<int16_t>(iniReadInt(kSection, "BMarg", "125"));
    FontSpec font = defaultFontSpec;
    iniReadFont(kSection, "LabelFont", "'Arial' 10 0 0 0 0 0 0", font);
    // The face is stored with its 34 bytes: nothing but zeros after its end.
    font.face[sizeof font.face - 1] = '\0';
    size_t n = std::strlen(font.face);
    std::memset(font.face + n, 0, sizeof font.face - n);
    p.labelFont = font;
}

// --- mapping ---------------------------------------------------------------

int16_t XYCoordSys::toDrawingX(double x) const {
    return toShort((x - params.xMin) / params.xScale * 10000.0 + params.leftMargin + 0.5,
                   params.leftMargin);
}

int16_t XYCoordSys::toDrawingY(double y) const {
    return toShort((y - params.yMin) / params.yScale * 10000.0 + params.bottomMargin + 0.5,
                   params.bottomMargin);
}

void XYCoordSys::setDrawing(std::unique_ptr<OBaseDrawing> drawing) {
    setAt(1, drawing.get());
    drawing_ = std::move(drawing);
}

// --- legend ------------------------------------------------------------------

void XYCoordSys::setLegendField(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!drawing_) makeAxes();
    if (drawing_ && x1 < x2 && y1 < y2) {
        OBaseDrawing& d = *drawing_;
        d.setPen(2, 0, 0);
        d.setBrush(0, 0x00FFFFFF, 0x00FFFFFF);
        d.rectangle(x1, y1, x2, y2);
        d.setPen(2, 5, 0);
        d.moveTo(x1, y1);
        d.lineTo(x1, y2);
        d.lineTo(x2, y2);
        d.lineTo(x2, y1);
        d.lineTo(x1, y1);
    }
    legendLeft = x1;
    legendBottom = y1;
    legendRight = x2;
    legendTop = y2;
    legendX = truncToShort(x1 + 50.0);
    legendY = truncToShort(y2 - 10.0);
}

// --- store and load ----------------------------------------------------------

void XYCoordSys::store() {
    if (isNull() || !currentObjects()) return;
    {
        uint8_t image[kXYCSParamsSize];
        writeXYCSParams(params, image);
        ObSeqChar block(KindCharSequence, 0);
        block.writeLong(useIniStyle);
        for (uint8_t b : image)
            block.writeChar(static_cast<char>(b));
        for (int16_t w : clientWords)
            block.writeShort(w);
        for (int16_t v : {legendLeft, legendBottom, legendRight, legendTop, legendX, legendY})
            block.writeShort(v);
        setAt(0, &block);
    }
    setAt(1, drawing_.get());
    {
        ObSeqChar units(KindCharSequence, 0);
        for (const char* unit : {params.xUnit, params.yUnit})
            for (int i = 0; i < kXYCSUnitLength; ++i)
                units.writeChar(unit[i]);
        setAt(3, &units);
    }
}

void XYCoordSys::load() {
    int32_t block = refAt(0);
    if (block <= 0) return;
    {
        ObSeqChar b(block);
        b.readLong(useIniStyle);
        // What the block lacks keeps its value.
        uint8_t image[kXYCSParamsSize];
        writeXYCSParams(params, image);
        for (uint8_t& byte : image) {
            char c = static_cast<char>(byte);
            b.readChar(c);
            byte = static_cast<uint8_t>(c);
        }
        readXYCSParams(image, params);
        clientWords[0] = 0;
        for (int16_t& w : clientWords)
            b.readShort(w);
        for (int16_t* v : {&legendLeft, &legendBottom, &legendRight, &legendTop, &legendX, &legendY})
            b.readShort(*v);
    }
    drawing_.reset();
    if (int32_t d = refAt(1); d > 0) drawing_ = std::make_unique<OBaseDrawing>(d);

    int32_t unitsRef = count() >= 4 ? refAt(3) : 0;
    if (unitsRef <= 0) {
        setMetres(params);
        return;
    }
    ObSeqChar u(unitsRef);
    for (char* unit : {params.xUnit, params.yUnit}) {
        for (int i = 0; i < kXYCSUnitLength; ++i)
            u.readChar(unit[i]);
        unit[kXYCSUnitLength - 1] = '\0';
    }
    // Twenty characters: the block had no terminator within the name, and
    // both names fall back to metres.
    if (std::strlen(params.xUnit) == 20 || std::strlen(params.yUnit) == 20) {
        setMetres(params);
    }
}
