#include "graphics/drawops.h"

#include "graphics/pattern.h"
#include "graphics/polypoly.h"
#include "objbase/lebytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {
// What a 16-bit count in the stream can say; longer arrays and texts are
// written cut to it, so that the stream stays readable.
int fitCount(size_t n) {
    return static_cast<int>(std::min<size_t>(n, INT16_MAX));
}
} // namespace

int16_t angleToTenths(float degrees) {
    float tenths = degrees * 10.0f;
    if (std::isnan(tenths)) return 0;
    double t = std::trunc(static_cast<double>(tenths));
    if (t < INT16_MIN || t > INT16_MAX) t = std::fmod(t, 3600.0);
    if (std::isnan(t)) return 0;
    return static_cast<int16_t>(t);
}

// --- writing ----------------------------------------------------------------

void DrawOpWriter::s(int v) {
    uint8_t b[2];
    putLE16(b, v);
    bytes.insert(bytes.end(), b, b + 2);
}

void DrawOpWriter::l(uint32_t v) {
    uint8_t b[4];
    putLE32(b, v);
    bytes.insert(bytes.end(), b, b + 4);
}

void DrawOpWriter::f(float v) {
    uint8_t b[4];
    putFloatLE(b, v);
    bytes.insert(bytes.end(), b, b + 4);
}

void DrawOpWriter::points(const ShortPoint* p, int n) {
    for (int i = 0; i < n; ++i) {
        s(p[i].x);
        s(p[i].y);
    }
}

void DrawOpWriter::pen(int16_t width, int16_t style, ColorRef colour) {
    op(DrawOp::Pen);
    s(width);
    s(style);
    l(colour);
}

void DrawOpWriter::brush(int16_t style, ColorRef colour, ColorRef second) {
    op(DrawOp::Brush);
    s(style);
    l(colour);
    l(second);
}

void DrawOpWriter::font(const char* face, int32_t bold, int32_t italic, ColorRef colour) {
    int n = face ? fitCount(std::strlen(face)) : 0;
    op(DrawOp::Font);
    s(n);
    bytes.insert(bytes.end(), face, face + n);
    l(colour);
    bytes.push_back(static_cast<uint8_t>(bold & 0xFF));
    bytes.push_back(static_cast<uint8_t>(italic & 0xFF));
}

void DrawOpWriter::point(DrawOp code, int16_t x, int16_t y) {
    op(code);
    s(x);
    s(y);
}

void DrawOpWriter::move(int16_t x, int16_t y) {
    point(DrawOp::Move, x, y);
}

void DrawOpWriter::line(int16_t x, int16_t y) {
    point(DrawOp::Line, x, y);
}

void DrawOpWriter::text(DrawOp code, const char* text, int16_t x, int16_t y, int16_t size,
                        int16_t tenths, int16_t align) {
    if (!text) return;
    int n = fitCount(std::strlen(text));
    op(code);
    s(n);
    bytes.insert(bytes.end(), text, text + n);
    s(x);
    s(y);
    s(size);
    s(tenths);
    s(align);
}

void DrawOpWriter::polygon(const PointArray& p) {
    int n = fitCount(static_cast<size_t>(p.count()));
    op(DrawOp::Polygon);
    s(n);
    points(p.data(), n);
}

void DrawOpWriter::polyPolygon(const PolyPoly& rings) {
    int m = std::max<int>(rings.ringCount(), 0), n = std::max<int>(rings.pointCount(), 0);
    op(DrawOp::PolyPolygon);
    s(m);
    s(n);
    for (int i = 0; i < m; ++i)
        s(rings.counts()[i]);
    points(rings.points(), n);
}

void DrawOpWriter::corners(DrawOp code, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    point(code, x1, y1);
    s(x2);
    s(y2);
}

void DrawOpWriter::rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    corners(DrawOp::Rectangle, x1, y1, x2, y2);
}

void DrawOpWriter::pushClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    corners(DrawOp::PushClipRect, x1, y1, x2, y2);
}

void DrawOpWriter::popClip() {
    op(DrawOp::PopClip);
}

void DrawOpWriter::fillColors(ColorRef screen, ColorRef printer) {
    op(DrawOp::FillColors);
    l(screen);
    l(printer);
}

void DrawOpWriter::maskMode(int flag) {
    op(DrawOp::MaskMode);
    bytes.push_back(static_cast<uint8_t>(flag & 0xFF));
}

void DrawOpWriter::pushClipPolygons(const PointArray* const* rings) {
    int m = fitCount(static_cast<size_t>(pointArrayCount(rings)));
    op(DrawOp::PushClipPolygons);
    s(m);
    for (int i = 0; i < m; ++i) {
        int n = fitCount(static_cast<size_t>(rings[i]->count()));
        s(n);
        points(rings[i]->data(), n);
    }
}

void DrawOpWriter::patternPoints(const Pattern& p) {
    int n = std::max<int>(p.count(), 0);
    s(n);
    f(p.scale());
    for (int i = 0; i < n; ++i)
        s(p.xs()[i]);
    for (int i = 0; i < n; ++i)
        s(p.ys()[i]);
    for (int i = 0; i < n; ++i)
        s(p.codes()[i]);
}

void DrawOpWriter::pattern(const Pattern& p, int16_t dx, int16_t dy) {
    op(DrawOp::Pattern);
    s(dx);
    s(dy);
    patternPoints(p);
}

void DrawOpWriter::patternInRect(const Pattern& p, int16_t cellWidth, int16_t cellHeight,
                                 int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    op(DrawOp::PatternInRect);
    s(cellWidth);
    s(cellHeight);
    s(x1);
    s(y1);
    s(x2);
    s(y2);
    patternPoints(p);
}

void DrawOpWriter::quadraticCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2,
                                  int16_t y2) {
    op(DrawOp::QuadraticCurve);
    for (int v : {x0, y0, x1, y1, x2, y2})
        s(v);
}

void DrawOpWriter::cubicCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2,
                              int16_t y2, int16_t x3, int16_t y3) {
    op(DrawOp::CubicCurve);
    for (int v : {x0, y0, x1, y1, x2, y2, x3, y3})
        s(v);
}

// --- reading ----------------------------------------------------------------

namespace {

// A bounded reader: every read stops at the end of the buffer and notes
// that it came up short.
class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

    bool atEnd() const { return p_ >= end_; }
    size_t left() const { return static_cast<size_t>(end_ - p_); }
    bool shortRead() const { return short_; }
    // The record wants more than is left.
    void cutShort() {
        short_ = true;
        p_ = end_;
    }

    uint8_t byte() {
        if (atEnd()) {
            short_ = true;
            return 0;
        }
        return *p_++;
    }
    int16_t s() {
        uint8_t b[2] = {0, 0};
        take(b, 2);
        return getLE16(b);
    }
    uint32_t l() {
        uint8_t b[4] = {0, 0, 0, 0};
        take(b, 4);
        return static_cast<uint32_t>(getLE32(b));
    }
    float f() {
        uint8_t b[4] = {0, 0, 0, 0};
        take(b, 4);
        return getFloatLE(b);
    }
    // n bytes (n below 0 as 0), or those that are left.
    void bytes(int n, std::string& out) {
        size_t want = n > 0 ? static_cast<size_t>(n) : 0;
        size_t got = std::min(want, left());
        out.assign(reinterpret_cast<const char*>(p_), got);
        p_ += got;
        if (got < want) short_ = true;
    }
    // The number of whole elements of size bytes each, out of n wanted, that
    // are left; a cut array leaves the cursor at the end.
    int elements(int n, size_t size) {
        size_t want = n > 0 ? static_cast<size_t>(n) : 0;
        size_t have = left() / size;
        if (have < want) short_ = true;
        return static_cast<int>(std::min(want, have));
    }
    void points(int n, PointArray& out) {
        out.clear();
        int k = elements(n, 4);
        for (int i = 0; i < k; ++i, p_ += 4)
            out.add(getLE16(p_), getLE16(p_ + 2));
        if (k < n) p_ = end_;
    }
    void shorts(int n, std::vector<int16_t>& out) {
        out.clear();
        int k = elements(n, 2);
        for (int i = 0; i < k; ++i, p_ += 2)
            out.push_back(getLE16(p_));
        if (k < n) p_ = end_;
    }

private:
    void take(uint8_t* b, size_t n) {
        size_t got = std::min(n, left());
        std::memcpy(b, p_, got);
        p_ += got;
        if (got < n) short_ = true;
    }

    const uint8_t* p_;
    const uint8_t* end_;
    bool short_ = false;
};

// The buffers one play reuses from record to record.
struct Scratch {
    std::string text;
    PointArray points;
    std::vector<int16_t> counts, xs, ys, codes;
    std::vector<PointArray> rings;
    std::vector<const PointArray*> ringList;
};

// The pattern part of ops 16 and 17: s n, f scale, then the three arrays.
std::unique_ptr<Pattern> readPattern(Cursor& in, Scratch& w) {
    int16_t n = in.s();
    float scale = in.f();
    in.shorts(n, w.xs);
    in.shorts(n, w.ys);
    in.shorts(n, w.codes);
    size_t k = std::min({w.xs.size(), w.ys.size(), w.codes.size()});
    auto made =
        std::make_unique<Pattern>(w.xs.data(), w.ys.data(), w.codes.data(), static_cast<int>(k));
    made->setScale(scale);
    return made;
}

} // namespace

DrawOpStats readDrawOps(const uint8_t* data, size_t size, DrawOpSink& sink) {
    DrawOpStats stats;
    if (!data) return stats;
    Cursor in(data, size);
    Scratch w;
    while (!in.atEnd()) {
        uint8_t code = in.byte();
        if (code < kFirstDrawOp || code > kLastDrawOp) {
            ++stats.skipped;
            continue;
        }
        switch (static_cast<DrawOp>(code)) {
        case DrawOp::Pen: {
            int16_t width = in.s(), style = in.s();
            sink.setPen(width, style, in.l());
            break;
        }
        case DrawOp::Brush: {
            int16_t style = in.s();
            ColorRef colour = in.l();
            sink.setBrush(style, colour, in.l());
            break;
        }
        case DrawOp::Font: {
            in.bytes(in.s(), w.text);
            ColorRef colour = in.l();
            uint8_t bold = in.byte(), italic = in.byte();
            sink.setFont(w.text.c_str(), bold != 0, italic != 0, colour);
            break;
        }
        case DrawOp::Move:
        case DrawOp::Line: {
            int16_t x = in.s(), y = in.s();
            if (code == static_cast<uint8_t>(DrawOp::Move))
                sink.moveTo(x, y);
            else
                sink.lineTo(x, y);
            break;
        }
        case DrawOp::Text:
        case DrawOp::RelativeText: {
            in.bytes(in.s(), w.text);
            int16_t x = in.s(), y = in.s(), sz = in.s(), tenths = in.s(), align = in.s();
            if (code == static_cast<uint8_t>(DrawOp::Text))
                sink.textOut(w.text.c_str(), x, y, sz, tenths, align);
            else
                sink.textOutRel(w.text.c_str(), x, y, sz, tenths, align);
            break;
        }
        case DrawOp::Polygon:
            in.points(in.s(), w.points);
            sink.polygon(w.points);
            break;
        case DrawOp::PolyPolygon: {
            int16_t m = in.s(), n = in.s();
            in.shorts(m, w.counts);
            in.points(n, w.points);
            PolyPoly rings(static_cast<int>(w.counts.size()), w.points.count(), w.counts.data(),
                           w.points.data());
            sink.polyPolygon(rings);
            break;
        }
        case DrawOp::Rectangle:
        case DrawOp::PushClipRect: {
            int16_t x1 = in.s(), y1 = in.s(), x2 = in.s(), y2 = in.s();
            if (code == static_cast<uint8_t>(DrawOp::Rectangle))
                sink.rectangle(x1, y1, x2, y2);
            else
                sink.pushClipRect(x1, y1, x2, y2);
            break;
        }
        case DrawOp::PopClip:
            sink.popClip();
            break;
        case DrawOp::FillColors: {
            ColorRef screen = in.l();
            sink.setFillColors(screen, in.l());
            break;
        }
        case DrawOp::MaskMode:
            sink.setMaskMode(in.byte());
            break;
        case DrawOp::PushClipPolygons: {
            int16_t m = in.s();
            size_t used = 0;
            // A ring needs at least its 2-byte count, so the bytes left bound the rings.
            for (int i = 0; i < m && !in.atEnd(); ++i) {
                if (used == w.rings.size()) w.rings.emplace_back();
                in.points(in.s(), w.rings[used++]);
            }
            if (static_cast<int>(used) < m) in.cutShort();
            w.ringList.clear();
            for (size_t i = 0; i < used; ++i)
                w.ringList.push_back(&w.rings[i]);
            w.ringList.push_back(nullptr);
            sink.pushClipPolygons(w.ringList.data());
            break;
        }
        case DrawOp::Pattern: {
            int16_t dx = in.s(), dy = in.s();
            std::unique_ptr<Pattern> p = readPattern(in, w);
            sink.pattern(*p, dx, dy);
            break;
        }
        case DrawOp::PatternInRect: {
            int16_t cw = in.s(), ch = in.s(), x1 = in.s(), y1 = in.s(), x2 = in.s(), y2 = in.s();
            std::unique_ptr<Pattern> p = readPattern(in, w);
            sink.patternInRect(*p, cw, ch, x1, y1, x2, y2);
            break;
        }
        case DrawOp::QuadraticCurve: {
            int16_t v[6];
            for (int16_t& x : v)
                x = in.s();
            sink.quadraticCurve(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        }
        case DrawOp::CubicCurve: {
            int16_t v[8];
            for (int16_t& x : v)
                x = in.s();
            sink.cubicCurve(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
            break;
        }
        }
        ++stats.records;
        if (in.shortRead()) {
            stats.truncated = true;
            break;
        }
    }
    return stats;
}
