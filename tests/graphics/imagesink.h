// A test-only player: replays a recorded drawing's records onto an image
// port, mapping drawing units (0.1 mm, y up from the lower left corner) to
// pixels, so that a test can leave a picture of what it recorded.
#pragma once

#include "platform/views/port.h"

#include "graphics/drawops.h"
#include "graphics/pattern.h"
#include "graphics/polypoly.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

// Turns each record it is handed into calls on the port at once, so the order of records is the
// order of painting. Pens, brushes and clips go straight to the port, while the font waits in the
// members until a text brings its size and angle. Coordinates pass through px and py, which scale
// and flip them. Clips form a stack whose top is the region in force. Curves are drawn as their
// chords, and patterns and relative texts leave no mark.
class ImageSink : public DrawOpSink {
public:
    // height: the drawing's height in drawing units; scale: pixels per unit.
    ImageSink(Port& port, int height, double scale) : port_(port), height_(height), scale_(scale) {
        port_.setBkMode(TRANSPARENT);
        port_.setPolyFillMode(ALTERNATE);
    }

    void setPen(int16_t width, int16_t style, ColorRef colour) override {
        // A thin pen on a small scale would round to 0, so one pixel is the least: width 2 at
        // scale 0.1 gives 0.2, then 0, then 1.
        int w = std::max(1, static_cast<int>(std::lround(width * scale_)));
        int s = style == 5 ? PS_NULL : style == 0 ? PS_SOLID : PS_DASH;
        port_.setPen(Pen(w, s, colour));
    }
    void setBrush(int16_t style, ColorRef colour, ColorRef second) override {
        port_.setBrush(Brush(style, colour, second));
    }
    void setFont(const char* face, bool bold, bool italic, ColorRef colour) override {
        face_ = face;
        bold_ = bold;
        italic_ = italic;
        port_.setTextColor(colour);
    }
    void moveTo(int16_t x, int16_t y) override { port_.moveTo(px(x), py(y)); }
    void lineTo(int16_t x, int16_t y) override { port_.lineTo(px(x), py(y)); }
    void textOut(const char* text, int16_t x, int16_t y, int16_t size, int16_t tenths,
                 int16_t align) override {
        LogFont lf;
        // A negative height asks for the character height without the internal leading, following
        // the GDI convention.
        lf.height = -std::max(1, static_cast<int>(std::lround(size * scale_)));
        lf.escapement = tenths;
        lf.orientation = tenths;
        lf.weight = bold_ ? FW_BOLD : FW_NORMAL;
        lf.italic = italic_ ? 1 : 0;
        lf.faceName = face_;
        port_.setFont(Font(lf));
        // The bits combine: 18 is 16 + 2, centred across and middle in height. With neither 2 nor
        // 4 set the text starts at the point.
        unsigned ta = (align & 2) ? TA_CENTER : (align & 4) ? TA_RIGHT : TA_LEFT;
        // Middle alignment: the bottom line half a size below the point,
        // across the text's direction.
        double ax = x, ay = y;
        // For size 40 at angle 0 the point moves down 20 units; at 900 tenths, text running
        // upwards, it moves 20 to the right instead, since that is where the foot of the letters
        // lies.
        if (align & 16) {
            double a = tenths / 10.0 * std::numbers::pi / 180;
            ax += std::sin(a) * size / 2;
            ay -= std::cos(a) * size / 2;
            ta |= TA_BOTTOM;
        } else {
            ta |= (align & 32) ? TA_TOP : TA_BOTTOM;
        }
        port_.setTextAlign(ta);
        // Scaled from the doubles rather than through px and py, whose int parameters would drop
        // the fraction of the shifted point.
        port_.textOut(static_cast<int>(std::lround(ax * scale_)),
                      static_cast<int>(std::lround((height_ - ay) * scale_)), text);
    }
    void textOutRel(const char*, int16_t, int16_t, int16_t, int16_t, int16_t) override {}
    void polygon(PointArray& points) override {
        std::vector<Point> p;
        for (const ShortPoint& s : points)
            p.push_back({px(s.x), py(s.y)});
        port_.polygon(p);
    }
    void polyPolygon(PolyPoly& rings) override {
        std::vector<Point> p;
        // The port takes the points of the rings in one run and splits them by counts: rings of 4
        // and 3 points give 7 points and {4, 3}.
        std::vector<int> counts;
        for (int i = 0; i < rings.pointCount(); ++i)
            p.push_back({px(rings.points()[i].x), py(rings.points()[i].y)});
        for (int i = 0; i < rings.ringCount(); ++i)
            counts.push_back(rings.counts()[i]);
        port_.polyPolygon(p, counts);
    }
    void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
        // Flipping y swaps top and bottom, hence min and max. The port leaves out the right and
        // bottom edge, so 1 is added to include them.
        port_.rectangle(std::min(px(x1), px(x2)), std::min(py(y1), py(y2)), std::max(px(x1), px(x2)) + 1,
                        std::max(py(y1), py(y2)) + 1);
    }
    void pushClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
        push(Region::rect(std::min(px(x1), px(x2)), std::min(py(y1), py(y2)), std::max(px(x1), px(x2)),
                          std::max(py(y1), py(y2))));
    }
    void popClip() override {
        // Entries are already cut by those below them, so selecting the new top restores the
        // earlier clip. With an empty stack the clip is removed altogether.
        if (!clips_.empty()) clips_.pop_back();
        if (clips_.empty()) port_.selectClipRegion(std::nullopt);
        else port_.selectClipRegion(clips_.back());
    }
    void setFillColors(ColorRef screen, ColorRef) override { port_.setBrush(Brush(screen)); }
    void setMaskMode(uint8_t flag) override { port_.setROP2(flag ? R2_MASKPEN : R2_COPYPEN); }
    void pushClipPolygons(const PointArray* const* rings) override {
        std::vector<Point> p;
        std::vector<int> counts;
        for (; *rings; ++rings) {
            for (const ShortPoint& s : **rings)
                p.push_back({px(s.x), py(s.y)});
            counts.push_back((*rings)->count());
        }
        // Without rings an entry is still pushed, so that the matching popClip does not remove an
        // outer clip.
        push(counts.empty() ? Region() : Region::polyPolygon(p, counts, ALTERNATE));
    }
    void pattern(Pattern&, int16_t, int16_t) override {}
    void patternInRect(Pattern&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) override {}
    void quadraticCurve(int16_t x0, int16_t y0, int16_t, int16_t, int16_t x2, int16_t y2) override {
        moveTo(x0, y0);
        lineTo(x2, y2);
    }
    void cubicCurve(int16_t x0, int16_t y0, int16_t, int16_t, int16_t, int16_t, int16_t x3,
                    int16_t y3) override {
        moveTo(x0, y0);
        lineTo(x3, y3);
    }

private:
    int px(int x) const { return static_cast<int>(std::lround(x * scale_)); }
    // With height 800 and scale 0.5, y 200 lands on row 300.
    int py(int y) const { return static_cast<int>(std::lround((height_ - y) * scale_)); }
    void push(Region r) {
        if (!clips_.empty()) {
            Region both;
            both.combine(clips_.back(), r, RGN_AND);
            r = both;
        }
        clips_.push_back(r);
        port_.selectClipRegion(clips_.back());
    }

    // Held by reference: the port must outlive the sink.
    Port& port_;
    int height_;
    double scale_;
    std::string face_ = "Arial";
    bool bold_ = false;
    bool italic_ = false;
    std::vector<Region> clips_;
};
