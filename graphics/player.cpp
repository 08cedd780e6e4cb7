// The drawing player: the records of a drawing's stream carried out on a
// drawing field, whose primitives map, clip and paint.
#include "graphics/drawfield.h"
#include "graphics/drawops.h"
#include "graphics/obasedrawing.h"
#include "graphics/pattern.h"
#include "graphics/polypoly.h"
#include "graphics/saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Styles from 100 on are drawn by the field itself over a solid device pen.
constexpr int kFieldStyles = 100;

class FieldPlayer : public DrawOpSink {
public:
    explicit FieldPlayer(DrawField& field) : field_(field) {}

    // Draws the lines held back, then pops the levels the drawing pushed
    // and left.
    void finish() {
        flush();
        for (; pushes_ > 0; --pushes_)
            field_.popClip();
    }

    void setPen(int16_t width, int16_t style, ColorRef colour) override {
        flush();
        style_ = style;
        field_.setPen(width, style < kFieldStyles ? style : DrawField::kSolid, colour);
    }
    void setBrush(int16_t style, ColorRef colour, ColorRef second) override {
        flush();
        field_.setBrush(style, colour, second);
    }
    void setFont(const char* face, bool bold, bool italic, ColorRef colour) override {
        flush();
        field_.setFont(face, bold, italic, colour);
    }
    void moveTo(int16_t x, int16_t y) override {
        flush();
        field_.moveTo(x, y);
    }
    // Lines are held back while they follow each other, so that the field
    // can draw them as one shape (the pen and its style stay the same).
    void lineTo(int16_t x, int16_t y) override {
        lines_.add(x, y);
        if (lines_.count() >= kHeldLines) flush();
    }
    // The tenths become degrees that the text primitive turns back into
    // the same tenths.
    void textOut(const char* text, int16_t x, int16_t y, int16_t size, int16_t tenths,
                 int16_t align) override {
        flush();
        field_.textOut(text, x, y, size, static_cast<float>(tenths * 0.1), align);
    }
    void textOutRel(const char* text, int16_t x, int16_t y, int16_t size, int16_t tenths,
                    int16_t align) override {
        flush();
        field_.textOutRel(text, x, y, size, static_cast<float>(tenths * 0.1), align);
    }
    void polygon(PointArray& points) override {
        flush();
        field_.polygon(points);
    }
    void polyPolygon(PolyPoly& rings) override {
        flush();
        field_.polyPolygon(rings);
    }
    void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
        flush();
        field_.rectangle(x1, y1, x2, y2);
    }
    void pushClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
        flush();
        ++pushes_;
        field_.pushClipRect(x1, y1, x2, y2);
    }
    // A pop the drawing did not push for would take away the field's own clip.
    void popClip() override {
        flush();
        if (pushes_ == 0) return;
        --pushes_;
        field_.popClip();
    }
    void setFillColors(ColorRef screen, ColorRef printer) override {
        flush();
        field_.setFillColors(screen, printer);
    }
    void setMaskMode(uint8_t flag) override {
        flush();
        field_.setMaskMode(flag);
    }
    void pushClipPolygons(const PointArray* const* rings) override {
        flush();
        ++pushes_;
        field_.pushClipPolygons(rings);
    }
    void pattern(Pattern& pattern, int16_t dx, int16_t dy) override {
        flush();
        pattern.drawOnField(field_, dx, dy);
    }
    void patternInRect(Pattern& pattern, int16_t cellWidth, int16_t cellHeight, int16_t x1,
                       int16_t y1, int16_t x2, int16_t y2) override {
        flush();
        pattern.drawInRectOnField(field_, cellWidth, cellHeight, x1, y1, x2, y2);
    }
    void quadraticCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2,
                        int16_t y2) override {
        flush();
        OBaseDrawing::playQuadraticCurve(x0, y0, x1, y1, x2, y2, style_, field_);
    }
    void cubicCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int16_t x3, int16_t y3) override {
        flush();
        OBaseDrawing::playCubicCurve(x0, y0, x1, y1, x2, y2, x3, y3, style_, field_);
    }

private:
    static constexpr int kHeldLines = 4096;

    void flush() {
        if (lines_.empty()) return;
        field_.polylineStyled(lines_, style_);
        lines_.clear();
    }

    DrawField& field_;
    PointArray lines_;
    int style_ = DrawField::kSolid;
    long pushes_ = 0;
};

} // namespace

void OBaseDrawing::play(DrawField& field) {
    if (!stream_) return;
    std::vector<uint8_t> bytes = operationBytes();
    FieldPlayer player(field);
    // The port's pen starts where the field's current point is, so that a
    // first line is drawn from the same place solid or dashed.
    field.moveTo(field.currentX(), field.currentY());
    readDrawOps(bytes.data(), bytes.size(), player);
    player.finish();
}

void OBaseDrawing::playQuadraticCurve(int x0, int y0, int x1, int y1, int x2, int y2, int style,
                                      DrawField& field) {
    int ex = x0 - 2 * x1 + x2, ey = y0 - 2 * y1 + y2;
    int d = 2 * (std::abs(ex) + std::abs(ey));
    int n = std::max(2, static_cast<int>(std::sqrt(d / 8.0)));
    PointArray points(n);
    // The sums stay between the control coordinates, but t grows by addition
    // and may pass 1 a little.
    double dt = 1.0 / n, t = dt;
    for (int i = 0; i < n; ++i, t += dt) {
        double u = 1 - t;
        double a = u * u, b = 2 * t * u, c = t * t;
        points.add(truncToShort(a * x0 + b * x1 + c * x2), truncToShort(a * y0 + b * y1 + c * y2));
    }
    field.moveTo(x0, y0);
    field.polylineStyled(points, style);
}

void OBaseDrawing::playCubicCurve(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3,
                                  int style, DrawField& field) {
    int e1x = x0 - 2 * x1 + x2, e2x = x0 - 3 * x1 + 3 * x2 - x3;
    int e1y = y0 - 2 * y1 + y2, e2y = y0 - 3 * y1 + 3 * y2 - y3;
    int mx = std::max(std::abs(e1x), std::abs(e1x + e2x));
    int my = std::max(std::abs(e1y), std::abs(e1y + e2y));
    int d = 6 * (mx + my);
    int n = std::max(2, static_cast<int>(std::sqrt(d / 16.0)));
    PointArray points(n);
    double dt = 1.0 / n, t = dt;
    for (int i = 0; i < n; ++i, t += dt) {
        double u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
        points.add(truncToShort(a * x0 + b * x1 + c * x2 + e * x3), truncToShort(a * y0 + b * y1 + c * y2 + e * y3));
    }
    field.moveTo(x0, y0);
    field.polylineStyled(points, style);
}
