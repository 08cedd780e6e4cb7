// A sink that writes every record of an operation stream as one line of
// text, for comparing what a stream holds.
#pragma once

#include "graphics/drawops.h"
#include "graphics/obasedrawing.h"
#include "graphics/pattern.h"
#include "graphics/polypoly.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

class TextSink : public DrawOpSink {
public:
    std::vector<std::string> lines;

    void setPen(int16_t width, int16_t style, ColorRef colour) override {
        put("pen", width, style, colour);
    }
    void setBrush(int16_t style, ColorRef colour, ColorRef second) override {
        put("brush", style, colour, second);
    }
    void setFont(const char* face, bool bold, bool italic, ColorRef colour) override {
        put("font", std::string("'") + face + "'", bold, italic, colour);
    }
    void moveTo(int16_t x, int16_t y) override { put("move", x, y); }
    void lineTo(int16_t x, int16_t y) override { put("line", x, y); }
    void textOut(const char* text, int16_t x, int16_t y, int16_t size, int16_t tenths,
                 int16_t align) override {
        put("text", std::string("'") + text + "'", x, y, size, tenths, align);
    }
    void textOutRel(const char* text, int16_t x, int16_t y, int16_t size, int16_t tenths,
                    int16_t align) override {
        put("reltext", std::string("'") + text + "'", x, y, size, tenths, align);
    }
    void polygon(PointArray& points) override {
        lines.push_back("polygon" + pointsText(points.data(), points.count()));
    }
    void polyPolygon(PolyPoly& rings) override {
        std::ostringstream s;
        s << "polypolygon";
        for (int i = 0; i < rings.ringCount(); ++i)
            s << " " << rings.counts()[i];
        s << " :" << pointsText(rings.points(), rings.pointCount());
        lines.push_back(s.str());
    }
    void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
        put("rect", x1, y1, x2, y2);
    }
    void pushClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override {
        put("cliprect", x1, y1, x2, y2);
    }
    void popClip() override { lines.push_back("pop"); }
    void setFillColors(ColorRef screen, ColorRef printer) override { put("fill", screen, printer); }
    void setMaskMode(uint8_t flag) override { put("mask", static_cast<int>(flag)); }
    void pushClipPolygons(const PointArray* const* rings) override {
        std::string s = "clippolygons";
        for (; *rings; ++rings)
            s += " [" + pointsText((*rings)->data(), (*rings)->count()) + " ]";
        lines.push_back(s);
    }
    void pattern(Pattern& p, int16_t dx, int16_t dy) override {
        lines.push_back(words("pattern", dx, dy) + patternText(p));
    }
    void patternInRect(Pattern& p, int16_t cw, int16_t ch, int16_t x1, int16_t y1, int16_t x2,
                       int16_t y2) override {
        lines.push_back(words("tiles", cw, ch, x1, y1, x2, y2) + patternText(p));
    }
    void quadraticCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2,
                        int16_t y2) override {
        put("quad", x0, y0, x1, y1, x2, y2);
    }
    void cubicCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int16_t x3, int16_t y3) override {
        put("cubic", x0, y0, x1, y1, x2, y2, x3, y3);
    }

private:
    template <typename... A> static std::string words(const char* name, const A&... a) {
        std::ostringstream s;
        s << name;
        ((s << " " << a), ...);
        return s.str();
    }
    template <typename... A> void put(const char* name, const A&... a) {
        lines.push_back(words(name, a...));
    }
    static std::string pointsText(const ShortPoint* p, int n) {
        std::ostringstream s;
        for (int i = 0; i < n; ++i)
            s << " " << p[i].x << "," << p[i].y;
        return s.str();
    }
    static std::string patternText(const Pattern& p) {
        std::ostringstream s;
        s << " *" << p.scale() << " :";
        for (int i = 0; i < p.count(); ++i)
            s << " " << p.xs()[i] << "," << p.ys()[i] << "/" << p.codes()[i];
        return s.str();
    }
};

using Lines = std::vector<std::string>;

// The records a drawing holds, one line each.
inline Lines decodeOps(OBaseDrawing& d) {
    std::vector<uint8_t> b = d.operationBytes();
    TextSink sink;
    readDrawOps(b.data(), b.size(), sink);
    return sink.lines;
}

// The lines of the records that begin with the word.
inline Lines linesOf(const Lines& all, const std::string& word) {
    Lines out;
    for (const std::string& l : all)
        if (l.rfind(word + " ", 0) == 0) out.push_back(l);
    return out;
}

// The texts recorded, in order.
inline std::vector<std::string> textsOf(const Lines& all) {
    std::vector<std::string> out;
    for (const std::string& l : linesOf(all, "text")) {
        const size_t a = l.find('\''), b = l.rfind('\'');
        out.push_back(l.substr(a + 1, b - a - 1));
    }
    return out;
}

inline bool has(const Lines& all, const std::string& line) {
    return std::find(all.begin(), all.end(), line) != all.end();
}

// The records from the first line that equals from up to (not with) the
// first line after it that equals to.
inline Lines between(const Lines& all, const std::string& from, const std::string& to) {
    auto a = std::find(all.begin(), all.end(), from);
    if (a == all.end()) return {};
    auto b = std::find(a + 1, all.end(), to);
    return Lines(a, b);
}
