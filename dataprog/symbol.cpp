#include "platform/views/port.h"

#include "dataprog/symbol.h"

#include "graphics/obasedrawing.h"
#include "platform/core/classregistry.h"

#include <cmath>
#include <cstring>

VEK_REGISTER_CLASS(Symbol, Object);

namespace {

// Operand bytes of an opcode; -1 for a byte that is no opcode.
int operandBytes(uint8_t op) {
    switch (op) {
    case Symbol::kMove:
    case Symbol::kLine:
    case Symbol::kStartPolygon:
    case Symbol::kPolygonPoint: return 2;
    case Symbol::kArc:
    case Symbol::kPolygonArc: return 4;
    case Symbol::kFillPolygon:
    case Symbol::kEnd: return 0;
    default: return -1;
    }
}

int16_t cut(double v) { return static_cast<int16_t>(std::trunc(v)); }

} // namespace

// Where a run's moves, lines, arcs and polygons go.
class Symbol::Target {
public:
    virtual ~Target() = default;
    virtual void move(ShortPoint p) = 0;
    virtual void line(ShortPoint p) = 0;
    // The arc from p through c to e; points holds its segments points.
    virtual void arc(ShortPoint p, ShortPoint c, ShortPoint e, const PointArray& points) = 0;
    virtual void fill(const PointArray& polygon) = 0;
};

class Symbol::PortTarget : public Symbol::Target {
public:
    explicit PortTarget(Port& port) : port_(port) {}
    void move(ShortPoint p) override { port_.moveTo(p.x, p.y); }
    void line(ShortPoint p) override { port_.lineTo(p.x, p.y); }
    void arc(ShortPoint, ShortPoint, ShortPoint, const PointArray& points) override {
        for (ShortPoint q : points) port_.lineTo(q.x, q.y);
    }
    void fill(const PointArray& polygon) override {
        std::vector<Point> points;
        points.reserve(static_cast<size_t>(polygon.count()));
        for (ShortPoint q : polygon) points.push_back({q.x, q.y});
        port_.polygon(points);
    }

private:
    Port& port_;
};

class Symbol::DrawingTarget : public Symbol::Target {
public:
    explicit DrawingTarget(OBaseDrawing& drawing) : drawing_(drawing) {}
    void move(ShortPoint p) override { drawing_.moveTo(p.x, p.y); }
    void line(ShortPoint p) override {
        drawing_.setPen(2, 0, 0);
        drawing_.lineTo(p.x, p.y);
    }
    // The drawing plays the arc as its own segments.
    void arc(ShortPoint p, ShortPoint c, ShortPoint e, const PointArray&) override {
        drawing_.setPen(2, 0, 0);
        drawing_.arc(p.x, p.y, c.x, c.y, e.x, e.y);
    }
    void fill(const PointArray& polygon) override { drawing_.polygon(polygon); }

private:
    OBaseDrawing& drawing_;
};

Symbol::Symbol() { setSegments(8); }

Symbol::Symbol(const char* text)
    : Symbol(reinterpret_cast<const uint8_t*>(text ? text : ""), text ? static_cast<int>(std::strlen(text)) : 0) {}

Symbol::Symbol(const uint8_t* bytes, int length) {
    int n = bytes ? definitionLength(bytes, length) : 0;
    definition_.assign(bytes, bytes + n);
    setSegments(8);
}

int Symbol::definitionLength(const uint8_t* bytes, int length) {
    if (!bytes || length <= 0) return 0;
    int i = 0;
    while (i < length) {
        uint8_t op = bytes[i];
        if (op == kEnd) return i + 1;
        int operands = operandBytes(op);
        i += 1 + (operands > 0 ? operands : 0);
    }
    return length;
}

void Symbol::setSegments(int n) {
    segments_ = static_cast<int16_t>(n < 1 ? 1 : n > kMaxSegments ? kMaxSegments : n);
    for (int i = 0; i < segments_; ++i) {
        // The angle is taken in single precision first, so that the last
        // step lands on a sine of exactly 1 and a cosine of 0.
        float theta = static_cast<float>((i + 1) * (M_PI / 2) / segments_);
        oneMinusCos[i] = static_cast<float>(1.0 - std::cos(static_cast<double>(theta)));
        sine[i] = static_cast<float>(std::sin(static_cast<double>(theta)));
    }
    for (int i = segments_; i < kMaxSegments; ++i) oneMinusCos[i] = sine[i] = 0;
}

ShortPoint Symbol::transform(int dx, int dy, ShortPoint o) const {
    double s = scale_;
    ShortPoint p;
    p.x = cut(o.x + dx * s + (dx > 0 ? 0.5 : -0.5));
    p.y = cut(o.y - dy * s - (dy > 0 ? 0.5 : -0.5));
    return p;
}

void Symbol::arcPoints(ShortPoint p, ShortPoint c, ShortPoint e, PointArray& out) const {
    for (int i = 0; i < segments_; ++i) {
        double s = sine[i], m = oneMinusCos[i];
        out.add(cut(p.x + s * (c.x - p.x) + m * (e.x - c.x)), cut(p.y + s * (c.y - p.y) + m * (e.y - c.y)));
    }
}

void Symbol::run(Target& target, int x, int y, int ySign) {
    origin = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    current = origin;
    polygon.clear();
    const uint8_t* d = definition_.data();
    const int n = length();
    auto point = [&](int at) {
        return transform(static_cast<int8_t>(d[at]), ySign * static_cast<int8_t>(d[at + 1]), origin);
    };
    for (int i = 0; i < n;) {
        uint8_t op = d[i];
        int operands = operandBytes(op);
        if (operands < 0) {
            ++i;
            continue;
        }
        if (op == kEnd || i + 1 + operands > n) break;
        switch (op) {
        case kMove:
        case kLine:
        case kStartPolygon:
        case kPolygonPoint:
            current = point(i + 1);
            if (op == kMove) target.move(current);
            else if (op == kLine) target.line(current);
            else {
                if (op == kStartPolygon) polygon.clear();
                polygon.add(current);
            }
            break;
        case kArc:
        case kPolygonArc: {
            ShortPoint c = point(i + 1);
            arcEnd = point(i + 3);
            if (op == kArc) {
                PointArray points(segments_);
                arcPoints(current, c, arcEnd, points);
                target.arc(current, c, arcEnd, points);
            } else {
                arcPoints(current, c, arcEnd, polygon);
            }
            current = arcEnd;
            break;
        }
        case kFillPolygon: target.fill(polygon); break;
        default: break;
        }
        i += 1 + operands;
    }
}

void Symbol::drawOnPort(Port& port, int x, int y) {
    PortTarget target(port);
    run(target, x, y, 1);
}

void Symbol::drawInto(OBaseDrawing& drawing, int x, int y) {
    DrawingTarget target(drawing);
    run(target, x, y, -1);
}
