// The column drawing of a well log: transforms from depths and lengths to
// drawing units, and the column, split into regions between stepped walls
// (column edges, hole, casing), each filled with the symbols of an interval
// list and outlined.
//
// Walls are taken down to the last lithology depth D: a hole or casing
// interval that ends below D is cut at D, and nothing below it is drawn. A
// wall that ends above D ends its region there. Interval lists shorter than
// their region leave the rest unfilled; no list is read past its end.
#include "sections/welllog.h"

#include "graphics/obasedrawing.h"
#include "graphics/saturate.h"
#include "objbase/textnum.h"
#include "sections/stratounitindex.h"

#include <algorithm>
#include <cmath>
#include <string>

void WellLog::setDrawingScales(OBaseDrawing* target, int16_t axisX, int16_t top, double horizontal,
                               double vertical) {
    drawing = target;
    xOrigin = axisX;
    columnTop = top;
    horizontalScale = horizontal;
    verticalScale = vertical;
    drawingHeight = 32000;
    headerHeight = 0;
    stripIndex = 0;
    annotationSwitch[0] = 1;
    annotationSwitch[1] = 0;
}

void WellLog::fitToRange(int16_t bottomY, int16_t topY) {
    stripIndex = 0;
    columnTop = topY;
    const double span = static_cast<double>(topY) - bottomY;
    const double d = lastDepth();
    // Without a span or a depth there is no scale; depthToY then keeps every
    // depth on the ground line.
    verticalScale = span > 0 && d > 0 ? d * 10000.0 / span : 0.0;
}

int WellLog::fitVerticalScale(int16_t width, int16_t height) {
    const double d = lastDepth();
    if (lithologyDepths.count() == 0 || !(d > 0)) return 0;
    headerHeight = 100;
    double h = height;
    if (height == 0) {
        if (!(verticalScale > 0)) verticalScale = 500;
        h = truncToShort(d * 10000.0 / verticalScale + headerHeight);
    }
    if (h - headerHeight <= 0) return 0;
    auto header = [&] {
        return std::max<int16_t>(
            100, truncToShort(measuringPointHeight / verticalScale * 10000.0 + 20));
    };
    if (!(verticalScale > 0)) {
        verticalScale = d * 10000.0 / (h - headerHeight);
        headerHeight = header();
        if (h - headerHeight <= 0) return 0;
        verticalScale = d * 10000.0 / (h - headerHeight);
    }
    headerHeight = header();
    if (h - headerHeight <= 0) return 0;
    columnTop = static_cast<int16_t>(h - headerHeight);
    drawingWidth = width;
    drawingHeight = static_cast<int16_t>(h);
    if (!(horizontalScale > 0)) horizontalScale = 25;
    stripIndex = 0;
    // The length of the column in drawing units, taken unclipped.
    const double length = d / verticalScale * 10000.0;
    return truncToInt(length / (h - headerHeight) + 0.999);
}

int16_t WellLog::depthToY(double depth) const {
    const double ground = (stripIndex + 1.0) * columnTop;
    if (!(verticalScale > 0)) return truncToShort(ground);
    return truncToShort(ground - depth / verticalScale * 10000.0);
}

int16_t WellLog::lengthToX(double length) const {
    if (!(horizontalScale > 0)) return xOrigin;
    return truncToShort(length / horizontalScale * 10000.0 + xOrigin);
}

float WellLog::xToLength(int xPos) const {
    return static_cast<float>((xPos - xOrigin) * horizontalScale / 10000.0);
}

int16_t WellLog::fullHeight() const {
    return truncToShort(static_cast<double>(drawingHeight) - headerHeight);
}

WallProfile WellLog::straightWall(float depth, float length) {
    WallProfile w;
    w.add(depth, length);
    return w;
}

WallProfile WellLog::constructionWall(const FloatLst& depths, const FloatLst& diameters, int sign,
                                      bool close) const {
    const float d = lastDepth();
    WallProfile w;
    const int n = std::min(depths.count(), diameters.count());
    for (int i = 0; i < n; ++i) {
        const float length = static_cast<float>(sign) * diameters.at(i) / 2;
        if (depths.at(i) >= d) {
            w.add(d, length);
            return w;
        }
        w.add(depths.at(i), length);
    }
    if (close) w.add(d, 0.0f);
    return w;
}

void WellLog::drawConstruction(const WallProfile& left, const WallProfile& right,
                               const FloatLst& intervalDepths, const TxtLst& intervalCodes,
                               StratoUnitIndex* units) {
    if (!drawing) return;
    OBaseDrawing& out = *drawing;
    const int16_t full = fullHeight();
    const int nLeft = left.count(), nRight = right.count();
    const int nIntervals = intervalDepths.count();

    // Fill: the pieces between consecutive depths of the three lists.
    int16_t yPrev = depthToY(0);
    int li = 0, ri = 0, ii = 0;
    while (li < nLeft) {
        float depth = left.depths.at(li);
        int from = 0;
        if (ri < nRight && right.depths.at(ri) < depth) {
            depth = right.depths.at(ri);
            from = 1;
        }
        if (ii < nIntervals && intervalDepths.at(ii) < depth) {
            depth = intervalDepths.at(ii);
            from = 2;
        }
        int16_t y = depthToY(depth);
        yPrev = std::min(yPrev, full);
        y = std::max<int16_t>(y, 0);
        if (y < yPrev && units && ii < nIntervals && ri < nRight) {
            const int16_t xl = lengthToX(left.lengths.at(li));
            const int16_t xr = lengthToX(right.lengths.at(ri));
            if (units->find(intervalCodes.at(ii))) units->fillSymbol(out, xl, y, xr, yPrev);
        }
        if (y == 0) break;
        if (from == 0)
            ++li;
        else if (from == 1)
            ++ri;
        else
            ++ii;
        yPrev = y;
    }

    // Outline: each wall with its steps, then the interval boundaries.
    out.setPen(2, 0, 0);
    for (const WallProfile* wall : {&left, &right}) {
        yPrev = depthToY(0);
        bool first = true;
        for (int i = 0; i < wall->count(); ++i) {
            const int16_t xw = lengthToX(wall->lengths.at(i));
            int16_t y = depthToY(wall->depths.at(i));
            yPrev = std::min(yPrev, full);
            y = std::max<int16_t>(y, 0);
            if (y < yPrev) {
                if (first)
                    out.moveTo(xw, yPrev);
                else
                    out.lineTo(xw, yPrev);
                out.lineTo(xw, y);
                first = false;
            }
            yPrev = y;
        }
    }
    for (int k = 0; k < nIntervals; ++k) {
        const float d = intervalDepths.at(k);
        const int16_t y = depthToY(d);
        if (!(y > 0 && y < full)) continue;
        // A boundary at a step takes the length of the segment above it.
        auto lengthAt = [d](const WallProfile& wall, float& length) {
            for (int i = 0; i < wall.count(); ++i)
                if (wall.depths.at(i) >= d) {
                    length = wall.lengths.at(i);
                    return true;
                }
            return false;
        };
        float l = 0, r = 0;
        if (!lengthAt(left, l) || !lengthAt(right, r)) break;
        out.moveTo(lengthToX(l), y);
        out.lineTo(lengthToX(r), y);
    }
}

void WellLog::drawLithology(OBaseDrawing& target, int16_t leftX, int16_t rightX, int16_t lowestY,
                            int16_t highestY) {
    int16_t yPrev = columnTop;
    for (int i = 0; i < lithologyDepths.count(); ++i) {
        int16_t y = depthToY(lithologyDepths.at(i));
        bool bottomEdge = true, topEdge = true;
        if (y < lowestY) {
            y = lowestY;
            bottomEdge = false;
        }
        if (yPrev > highestY) {
            yPrev = highestY;
            topEdge = false;
        }
        if (y < yPrev) {
            if (lithologyUnits && lithologyUnits->find(lithologyCodes.at(i)))
                lithologyUnits->fillSymbol(target, leftX, y, rightX, yPrev);
            target.setPen(2, 0, 0);
            target.moveTo(leftX, y);
            target.lineTo(leftX, yPrev);
            if (topEdge)
                target.lineTo(rightX, yPrev);
            else
                target.moveTo(rightX, yPrev);
            target.lineTo(rightX, y);
            if (bottomEdge) target.lineTo(leftX, y);
        }
        yPrev = y;
    }
}

void WellLog::drawColumn(OBaseDrawing& target, int16_t leftX, int16_t rightX) {
    const float d = lastDepth();
    if (lithologyDepths.count() == 0 || !(d > 0)) return;
    OBaseDrawing* before = drawing;
    drawing = &target;
    target.setPen(2, 0, 0);

    const bool hasHole = holeDepths.count() > 0 && holeDiameters.count() > 0;
    const bool hasCasing = casingDepths.count() > 0 && casingDiameters.count() > 0;
    const bool hasScreens = screenStarts.count() > 0 && screenEnds.count() > 0;

    // The stick-up of the casing (or the hole) above the ground.
    if (stripIndex == 0 && hasHole && annotated()) {
        const double r = (hasCasing ? casingDiameters.at(0) : holeDiameters.at(0)) / 2.0;
        const double h = measuringPointHeight;
        target.moveTo(lengthToX(-r), depthToY(0));
        target.lineTo(lengthToX(-r), depthToY(-h));
        target.lineTo(lengthToX(r), depthToY(-h));
        target.lineTo(lengthToX(r), depthToY(0));
    }

    const float w = xToLength(rightX) - xToLength(leftX);
    if (!hasHole && !hasCasing) {
        if (!hasScreens) {
            drawConstruction(straightWall(d, -w / 2), straightWall(d, w / 2), lithologyDepths,
                             lithologyCodes, lithologyUnits);
        } else {
            drawConstruction(straightWall(d, -w / 2), straightWall(d, -w / 6), lithologyDepths,
                             lithologyCodes, lithologyUnits);
            drawConstruction(straightWall(d, w / 6), straightWall(d, w / 2), lithologyDepths,
                             lithologyCodes, lithologyUnits);
        }
    } else if (hasHole) {
        drawConstruction(straightWall(d, xToLength(leftX)),
                         constructionWall(holeDepths, holeDiameters, -1, true), lithologyDepths,
                         lithologyCodes, lithologyUnits);
        drawConstruction(constructionWall(holeDepths, holeDiameters, 1, true),
                         straightWall(d, xToLength(rightX)), lithologyDepths, lithologyCodes,
                         lithologyUnits);
        if (annotated()) drawHoleLabels();
    }

    if (hasHole && hasCasing) {
        drawConstruction(constructionWall(holeDepths, holeDiameters, -1, true),
                         constructionWall(casingDepths, casingDiameters, -1, true), annulusDepths,
                         annulusCodes, annulusUnits);
        drawConstruction(constructionWall(casingDepths, casingDiameters, 1, true),
                         constructionWall(holeDepths, holeDiameters, 1, true), annulusDepths,
                         annulusCodes, annulusUnits);
        if (annotated()) drawCasingLabels();
    }

    if (hasScreens && screenUnits) {
        WallProfile inLeft, inRight;
        if (hasCasing) {
            inLeft = constructionWall(casingDepths, casingDiameters, -1, false);
            inRight = constructionWall(casingDepths, casingDiameters, 1, false);
        } else if (hasHole) {
            inLeft = constructionWall(holeDepths, holeDiameters, -1, false);
            inRight = constructionWall(holeDepths, holeDiameters, 1, false);
        } else {
            inLeft = straightWall(d, -w / 6);
            inRight = straightWall(d, w / 6);
        }
        FloatLst depths;
        TxtLst codes;
        const int n = std::min(screenStarts.count(), screenEnds.count());
        for (int i = 0; i < n; ++i) {
            depths.append(screenStarts.at(i));
            codes.add("EMPTY");
            depths.append(screenEnds.at(i));
            codes.add("SCREEN");
        }
        depths.append(d);
        codes.add("EMPTY");
        drawConstruction(inLeft, inRight, depths, codes, screenUnits);
    }
    drawing = before;
}

void WellLog::drawHoleLabels() {
    drawIntervalLabels(holeDepths, holeDiameters, holeLabelX,
                       truncToShort(static_cast<double>(holeLabelX) + holeLabelWidth));
}

void WellLog::drawCasingLabels() {
    if (casingDepths.count() == 0) return;
    drawIntervalLabels(casingDepths, casingDiameters, casingLabelX,
                       truncToShort(static_cast<double>(casingLabelX) + casingLabelWidth));
}

void WellLog::drawIntervalLabels(const FloatLst& depths, const FloatLst& values, int16_t leftX,
                                 int16_t rightX) {
    if (!drawing) return;
    OBaseDrawing& out = *drawing;
    out.setPen(1, 0, labelLineColour);
    out.setFont(labelFont.face, labelFont.bold, labelFont.italic, labelFont.colour);
    const int16_t t =
        truncToShort(drawingWidth / 1500.0 * labelFont.size * 254.0 / 72.0);
    const int16_t full = fullHeight();
    const int16_t mid = truncToShort((static_cast<double>(leftX) + rightX) / 2);
    int16_t yPrev = depthToY(0);
    const int n = std::min(depths.count(), values.count());
    for (int i = 0; i < n; ++i) {
        const int16_t y = depthToY(depths.at(i));
        // Within a text height of the top (or above it), the value goes down
        // to the column's top.
        const int top = yPrev > full - t ? full : yPrev;
        const int bottom = std::max<int>(y, 0);
        if (top - bottom >= t) {
            const std::string text = formatFixedTrim(values.at(i) / diameterFactor, 12, 3);
            out.textOut(text.c_str(), mid, truncToShort((top + bottom) / 2), t, 0.0f, 18);
        }
        if (y >= 0 && full - y >= t) {
            const std::string text = formatFixedTrim(depths.at(i) / lengthFactor, 12, 3);
            out.textOut(text.c_str(), mid, y, t, 0.0f, 10);
            out.moveTo(leftX, y);
            out.lineTo(rightX, y);
        }
        yPrev = y;
    }
}
