#include "profila/wellplot.h"

#include "chemistry/bathofile.h"
#include "chemistry/conversiontable.h"
#include "chemistry/ionraconst.h"
#include "graphics/obasedrawing.h"
#include "graphics/pointarray.h"
#include "graphics/saturate.h"
#include "objbase/index.h"
#include "objbase/textnum.h"
#include "profila/profilasection.h"
#include "sections/welllog.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void refreshPlotRectangle(ProfilaSection& s) {
    const SectionParameters& p = s.parameters;
    s.plotLeft = s.mapToX(p.startX, p.startY);
    s.plotRight = s.mapToX(p.endX, p.endY);
    s.plotBottom = s.elevationToY(p.bottom);
    s.plotTop = s.elevationToY(p.top);
}

// The chemistry column beside the well column: on the right (sign 1) or
// the left (-1) of its edge.
void chemistryBeside(ProfilaSection& s, WellLog& log, int16_t edge, int sign, int index,
                     int16_t yTop, int16_t yBottom, OBaseDrawing& d) {
    BathoFile* chemistry = s.chemistry;
    // Index 0 is the depth column, shown as "<none>"; one past the list is
    // no constituent either.
    if (!chemistry || index <= 0 || index >= chemistry->fieldCount()) return;
    const std::string& name = chemistry->fieldName(index);
    const IonraConst* description = chemistry->findDescription(name.c_str());
    int w = description ? description->width * 10 : 0;
    if (w <= 0) w = 100;
    drawChemistryColumn(s, yTop, yBottom, log.z, truncToShort(static_cast<double>(edge) + sign * w),
                        edge, name.c_str(), log.ident, chemistry, d);
}

} // namespace

void plotWell(ProfilaSection& s, WellLog& log) {
    OBaseDrawing* target = s.drawing();
    if (!target) return;
    OBaseDrawing& d = *target;
    refreshPlotRectangle(s);

    const float z = log.z;
    const float depth = log.lastDepth();
    const int16_t xc = s.mapToX(log.x, log.y);
    const int half = s.columnWidth / 2;
    const int16_t left = truncToShort(static_cast<double>(xc) - half);
    const int16_t right = truncToShort(static_cast<double>(xc) + half);
    if (right < s.plotLeft || left > s.plotRight) return;
    const int16_t yTop = s.elevationToY(z);
    const int16_t yBottom = s.elevationToY(static_cast<double>(z) - depth);
    if (yTop < s.plotBottom || yBottom > s.plotTop) return;

    d.pushClipRect(s.plotLeft, s.plotBottom, s.plotRight, s.plotTop);
    if (s.construction) {
        log.setDrawingScales(&d, xc, yTop, s.columnScale, s.parameters.vScale);
        log.drawColumn(d, left, right);
        d.moveTo(left, yTop);
        d.lineTo(right, yTop);
    } else {
        log.fitToRange(yBottom, yTop);
        log.drawLithology(d, left, right, s.plotBottom, s.plotTop);
    }
    chemistryBeside(s, log, right, 1, s.rightConstituent, yTop, yBottom, d);
    chemistryBeside(s, log, left, -1, s.leftConstituent, yTop, yBottom, d);
    d.popClip();

    const int16_t y = std::min(yTop, s.elevationToY(s.parameters.top));
    const std::string ident = trimmedText(log.ident);
    d.setFont(s.labelFace, s.labelBold, s.labelItalic, s.labelColour);
    if (s.plotLeft <= xc && xc <= s.plotRight)
        d.textOut(ident.c_str(), xc, truncToShort(y + 10.0), s.labelSize, 90, 17);
}

int drawChemistryColumn(ProfilaSection& s, int16_t topY, int16_t bottomY, float z, int16_t outerX,
                        int16_t innerX, const char* name, const char* ident, BathoFile* chemistry,
                        OBaseDrawing& d) {
    if (!chemistry || !chemistry->index || !ident || !name) return 0;
    // Only the index moves: loading the record would store an empty table
    // for a well without one.
    if (chemistry->index->find(ident) < 0 || !chemistry->index->gotoKey(ident)) return 0;
    if (!chemistry->loadTable(ident)) return 0;
    int column = -1;
    const IonraConst* description = chemistry->findConstituent(name, &column);
    if (!description || column <= 0) return 0;
    const FloatLst& depths = chemistry->column(0);
    const FloatLst& values = chemistry->column(column);
    const int n = std::min(depths.count(), values.count());
    if (n <= 0) return 0;

    double lo = description->minimum, hi = description->maximum;
    if (chemistry->isEpm()) {
        const double f = conversionFactor(name);
        lo *= f;
        hi *= f;
    }
    if (!(lo < hi)) return 0;
    const bool logarithmic = (description->flags & IonraConst::Logarithmic) != 0;
    if (logarithmic) {
        // No logarithm of a range wholly at or below 0.
        if (!(hi > 0)) return 0;
        if (lo <= 0) lo = hi / 1000;
        lo = std::log(lo);
        hi = std::log(hi);
    }
    const double last = depths.at(n - 1);
    // The deepest row gives the column its length; without one below the
    // top, or without a column between top and bottom, there is nothing.
    if (!(last > 0) || !(topY > bottomY)) return 0;
    const double yA = s.elevationToY(z);
    const double yB = s.elevationToY(static_cast<double>(z) - last);
    auto yOf = [&](double depth) { return truncToShort(yA - depth / last * (yA - yB)); };
    auto xOf = [&](double v) {
        if (logarithmic) v = v <= 0 ? lo : std::log(v);
        return truncToShort((v - lo) / (hi - lo) * (outerX - innerX) + innerX);
    };

    d.setBrush(0, description->fillColor, description->fillColor);
    d.pushClipRect(std::min(innerX, outerX), bottomY, std::max(innerX, outerX), topY);
    const bool bars = (description->flags & IonraConst::Bar) != 0;
    for (int i = 1; i < n; ++i) {
        const int16_t x0 = xOf(values.at(i - 1)), x1 = xOf(values.at(i));
        const int16_t y0 = yOf(depths.at(i - 1)), y1 = yOf(depths.at(i));
        if (y0 == y1) continue;
        if (bars) {
            d.setPen(0, 5, description->lineColor);
            d.rectangle(innerX, y1, x1, y0);
            d.setPen(1, 0, description->lineColor);
            d.moveTo(x0, y0);
            d.lineTo(x1, y0);
            d.lineTo(x1, y1);
        } else {
            PointArray ring;
            ring.add(innerX, y0);
            ring.add(x0, y0);
            ring.add(x1, y1);
            ring.add(innerX, y1);
            ring.add(innerX, y0);
            d.polygon(ring);
            d.moveTo(x0, y0);
            d.lineTo(x1, y1);
        }
    }
    d.popClip();
    d.setPen(2, 0, description->lineColor);
    d.moveTo(innerX, bottomY);
    d.lineTo(innerX, topY);
    return 1;
}
