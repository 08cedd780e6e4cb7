#include "graphics/drawfield.h"

#include "forms/fieldclass.h"
#include "forms/form.h"
#include "forms/formport.h"
#include "graphics/drawops.h"
#include "graphics/obasedrawing.h"
#include "graphics/polypoly.h"
#include "graphics/saturate.h"
#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"
#include "platform/views/font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

VEK_REGISTER_CLASS(DrawField, TextField);

namespace {

int16_t toShort(long long v) {
    return static_cast<int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}

bool fitsShort(const Point& p) {
    return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
}

// Rows of dash, gap, dash, gap, dash, gap lengths: styles 1 to 4, then 101 to 106.
const std::array<int16_t, DrawField::kDashElements> kDashTable[10] = {
    {20, 10, 20, 10, 20, 10}, {3, 10, 3, 10, 3, 10},   {20, 10, 5, 10, 0, 0},
    {20, 10, 5, 10, 5, 10},   {20, 10, 20, 10, 5, 10}, {30, 10, 30, 10, 30, 10},
    {10, 10, 10, 10, 10, 10}, {30, 10, 20, 10, 0, 0},  {30, 10, 20, 10, 5, 10},
    {30, 10, 30, 10, 5, 10},
};

// The visitor of a dash walk that only moves the program's dash state on.
struct OnlyDashState {};

void drawFieldDefaults(FieldFont& label, int16_t& dx, int16_t& dy) {
    label.align = AlignLeft | AlignTop;
    dx = 10;
    dy = 0;
}

bool isStoredDrawing(int32_t ref) {
    ObjMngr* table = currentObjects();
    return ref > 0 && table && isKindOf(table->kindOf(ref), KindDrawing);
}

} // namespace

const std::array<int16_t, DrawField::kDashElements>& DrawField::dashRow(int style) {
    if (style >= 1 && style <= 4) return kDashTable[style - 1];
    if (style >= 101 && style <= 106) return kDashTable[style - 101 + 4];
    return kDashTable[0];
}

DrawField::DashState& DrawField::dashState() {
    static DashState state;
    return state;
}

// --- construction and storage ------------------------------------------------------

DrawField::DrawField() : TextField(KindDrawField) { drawFieldDefaults(labelFont_, labelDx_, labelDy_); }

DrawField::DrawField(int32_t ref) : TextField(ref, deferLoad) {
    drawFieldDefaults(labelFont_, labelDx_, labelDy_);
    DrawField::load();
}

DrawField::~DrawField() {
    if (changed_) DrawField::store();
}

int DrawField::type() const { return FieldDraw; }

Field* DrawField::clone() const {
    auto* copy = new DrawField();
    copy->copyFrom(*this);
    copy->rotation_ = rotation_;
    copy->hook_ = hook_;
    copy->hookClient_ = hookClient_;
    return copy;
}

void DrawField::readText(FormFileStream& in) {
    TextField::readText(in);
    rotation_ = 0;
    hook_ = nullptr;
    hookClient_ = nullptr;
    depth_ = 0;
    curX_ = -1;
    curY_ = -1;
    clearDrawing();
}

void DrawField::store() {
    ObSeqChar record;
    TextField::writeRecord(record);
    record.writeShort(rotation_);
    setAt(0, &record);
    setRefAt(1, drawing_);
    changed_ = false;
}

void DrawField::load() {
    int32_t r = refAt(0);
    if (r > 0) {
        ObSeqChar record(r);
        TextField::readRecord(record);
        record.readShort(rotation_);
    }
    drawing_ = refAt(1);
    hook_ = nullptr;
    hookClient_ = nullptr;
    depth_ = 0;
    capacity_ = kClipCapacity;
    curX_ = 0;
    curY_ = 0;
}

void DrawField::setDrawing(OBaseDrawing* drawing) {
    drawing_ = drawing ? drawing->ref : 0;
    setAt(1, drawing);
}

void DrawField::clearDrawing() {
    drawing_ = 0;
    if (refAt(1) != 0) setRefAt(1, 0);
}

void DrawField::rotate(int quarterTurns) {
    rotation_ = static_cast<int16_t>((rotation_ + quarterTurns) & 3);
    markChanged();
}

void DrawField::setPostDrawHook(DrawHook hook, void* client) {
    hook_ = hook;
    hookClient_ = client;
}

// --- mapping -------------------------------------------------------------------------

FormPort* DrawField::formPort() const { return form_ ? form_->port() : nullptr; }

int DrawField::drawingWidth() const { return (rotation_ & 1) ? h_ : w_; }

int DrawField::drawingHeight() const { return (rotation_ & 1) ? w_ : h_; }

// The sums are taken in 32 bits: a far-off point stays far off instead of
// wrapping round onto the page.
void DrawField::toForm(int x, int y, int& formX, int& formY) const {
    int ox = form_ ? form_->originX() : 0, oy = form_ ? form_->originY() : 0;
    int left = ox + x_, top = oy + y_;
    // Drawing units are 16-bit; anything beyond stays beyond without
    // overflowing the device arithmetic.
    x = std::clamp(x, -kDrawingLimit, kDrawingLimit) + centreX_;
    y = std::clamp(y, -kDrawingLimit, kDrawingLimit) + centreY_;
    switch (rotation_ & 3) {
    case 0:
        formX = left + x;
        formY = top + h_ - y;
        break;
    case 1:
        formX = left + w_ - y;
        formY = top + h_ - x;
        break;
    case 2:
        formX = left + w_ - x;
        formY = top + y;
        break;
    default:
        formX = left + y;
        formY = top + x;
        break;
    }
}

void DrawField::toDevice(int x, int y, int& deviceX, int& deviceY) const {
    toForm(x, y, deviceX, deviceY);
    if (form_) form_->pointToDevice(deviceX, deviceY);
}

DrawField::DeviceMap DrawField::deviceMap() const {
    DeviceMap m;
    m.field = this;
    const FormPort* port = formPort();
    // Another form or port may convert in its own way.
    m.inline_ = port && typeid(*form_) == typeid(Form) && typeid(*port) == typeid(FormPort);
    if (!m.inline_) return m;
    const int left = form_->originX() + x_, top = form_->originY() + y_;
    m.centreX = centreX_;
    m.centreY = centreY_;
    // What toForm gives for each quarter turn.
    switch (rotation_ & 3) {
    case 0:
        m.ox = left, m.xx = 1, m.xy = 0;
        m.oy = top + h_, m.yx = 0, m.yy = -1;
        break;
    case 1:
        m.ox = left + w_, m.xx = 0, m.xy = -1;
        m.oy = top + h_, m.yx = -1, m.yy = 0;
        break;
    case 2:
        m.ox = left + w_, m.xx = -1, m.xy = 0;
        m.oy = top, m.yx = 0, m.yy = 1;
        break;
    default:
        m.ox = left, m.xx = 0, m.xy = 1;
        m.oy = top, m.yx = 1, m.yy = 0;
        break;
    }
    m.zoomNum = form_->zoomNumerator();
    m.zoomDen = form_->zoomDenominator();
    m.zoomed = m.zoomNum != m.zoomDen && m.zoomDen != 0;
    m.lpx = port->resolutionX();
    m.lpy = port->resolutionY();
    return m;
}

// Through the field's own conversions, for other forms and ports; inline, the
// map gives what toForm, Form::pointToDevice and FormPort::pointToDevice give.
Point DrawField::DeviceMap::through(int x, int y) const {
    Point d;
    field->toDevice(x, y, d.x, d.y);
    return d;
}

void DrawField::fromDevice(int deviceX, int deviceY, int& x, int& y) const {
    int px = deviceX, py = deviceY;
    if (FormPort* port = formPort()) {
        px = form_->unzoom(px);
        py = form_->unzoom(py);
        port->pointToForm(px, py);
    }
    px -= (form_ ? form_->originX() : 0) + x_;
    py -= (form_ ? form_->originY() : 0) + y_;
    switch (rotation_ & 3) {
    case 0:
        x = px;
        y = h_ - py;
        break;
    case 1:
        x = h_ - py;
        y = w_ - px;
        break;
    case 2:
        x = w_ - px;
        y = py;
        break;
    default:
        x = py;
        y = px;
        break;
    }
    x -= centreX_;
    y -= centreY_;
}

int DrawField::deviceToDrawingLength(int length) const {
    FormPort* port = formPort();
    if (!port) return length;
    // A turned field writes its texts along the device's y axis.
    int x = 0, y = 0;
    if (rotation_ & 1) y = form_->unzoom(length);
    else x = form_->unzoom(length);
    port->pointToForm(x, y);
    return (rotation_ & 1) ? y : x;
}

// --- lines -------------------------------------------------------------------------------

void DrawField::moveTo(int x, int y) {
    curX_ = toShort(x);
    curY_ = toShort(y);
    if (FormPort* port = formPort()) movePortToCurrent(*port);
}

void DrawField::movePortToCurrent(FormPort& port) const {
    int dx = 0, dy = 0;
    toDevice(curX_, curY_, dx, dy);
    port.moveTo(dx, dy);
}

void DrawField::lineTo(int x, int y) {
    FormPort* port = formPort();
    lineToStyled(x, y, port ? port->pen().style() : kSolid);
}

void DrawField::lineToStyled(int x, int y, int style) {
    int x0 = curX_, y0 = curY_;
    curX_ = toShort(x);
    curY_ = toShort(y);
    FormPort* port = formPort();
    if (!port) return;
    if (style == kNoLine) {
        // Nothing is drawn, but the port's pen goes along, so that the next
        // solid line starts where the drawing's current point is.
        movePortToCurrent(*port);
        return;
    }
    if (style == kSolid) {
        int dx = 0, dy = 0;
        toDevice(curX_, curY_, dx, dy);
        port->lineTo(dx, dy);
        return;
    }
    dashTo(x0, y0, curX_, curY_, style);
}

void DrawField::lineSegments(const std::vector<Point>& ends) {
    FormPort* port = formPort();
    if (!port || !port->isOpen() || port->pen().style() != kSolid) {
        for (size_t i = 0; i + 1 < ends.size(); i += 2) {
            moveTo(ends[i].x, ends[i].y);
            lineTo(ends[i + 1].x, ends[i + 1].y);
        }
        return;
    }
    if (ends.size() < 2) return;
    std::vector<Point> device(ends.size() / 2 * 2);
    const DeviceMap map = deviceMap();
    for (size_t i = 0; i < device.size(); ++i)
        device[i] = map(toShort(ends[i].x), toShort(ends[i].y));
    port->lineSegments(device);
    curX_ = toShort(ends[device.size() - 1].x);
    curY_ = toShort(ends[device.size() - 1].y);
}

template <typename Visit>
void DrawField::walkDashes(int x0, int y0, int x1, int y1, int style, Visit&& visit) {
    float dx = static_cast<float>(x1 - x0), dy = static_cast<float>(y1 - y0);
    float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) return;
    float ux = dx / length, uy = dy / length;
    const std::array<int16_t, kDashElements>& row = dashRow(style);
    DashState& state = dashState();
    int k = std::clamp(state.element, 0, kDashElements - 1);
    float f = state.fraction;

    Point to;
    const DeviceMap map = deviceMap();
    float done = 0, px = static_cast<float>(x0), py = static_cast<float>(y0);
    while (done < length) {
        float step = f * static_cast<float>(row[static_cast<size_t>(k)]);
        float nx = px + step * ux, ny = py + step * uy;
        done += step;
        bool last = done >= length;
        // Even elements are dashes, odd ones gaps; a walk that only moves
        // the dash state on needs no device points.
        if constexpr (!std::is_same_v<std::decay_t<Visit>, OnlyDashState>) {
            to = map(last ? x1 : truncToInt(nx), last ? y1 : truncToInt(ny));
            visit(to, (k & 1) == 0);
        }
        if (last) break;
        px = nx;
        py = ny;
        k = (k + 1) % kDashElements;
        f = 1.0f;
    }
    // The loop only ends on an element of some length: one of length 0
    // adds nothing to what is done.
    int16_t elementLength = row[static_cast<size_t>(k)];
    state.element = k;
    state.fraction = elementLength > 0 ? (done - length) / static_cast<float>(elementLength) : 0.0f;
}

void DrawField::dashTo(int x0, int y0, int x1, int y1, int style) {
    FormPort& port = *formPort();
    int devX = 0, devY = 0;
    toDevice(x0, y0, devX, devY);
    port.moveTo(devX, devY);
    walkDashes(x0, y0, x1, y1, style, [&](Point to, bool dash) {
        if (dash) port.lineTo(to.x, to.y);
        else port.moveTo(to.x, to.y);
    });
}

bool DrawField::dashesByDevice(const PointArray& points, int style) {
    FormPort& port = *formPort();
    const int zoomNum = form_ ? form_->zoomNumerator() : 1, zoomDen = form_ ? form_->zoomDenominator() : 1;
    const double zoom = zoomNum == zoomDen || zoomDen == 0 ? 1.0 : static_cast<double>(zoomNum) / zoomDen;
    const double scale = zoom * port.resolutionX() / 254.0;
    if (port.resolutionX() != port.resolutionY() || !(scale > 0)) return false;
    const std::array<int16_t, kDashElements>& row = dashRow(style);
    std::vector<double> dashes;
    for (size_t i = 0; i + 1 < row.size(); i += 2) {
        if (row[i] == 0 && row[i + 1] == 0) continue;
        if (row[i] <= 0 || row[i + 1] <= 0) return false;
        dashes.push_back(row[i] * scale);
        dashes.push_back(row[i + 1] * scale);
    }
    // Where the program's dashes stand: into element k, its fraction f
    // still to draw.
    const DashState& state = dashState();
    const int k = std::clamp(state.element, 0, kDashElements - 1);
    const double f = std::clamp(static_cast<double>(state.fraction), 0.0, 1.0);
    double phase = (1 - f) * row[static_cast<size_t>(k)];
    for (int i = 0; i < k; ++i)
        phase += row[static_cast<size_t>(i)];
    std::vector<Point> device;
    device.reserve(static_cast<size_t>(points.count()) + 1);
    const DeviceMap map = deviceMap();
    device.push_back(map(curX_, curY_));
    for (const ShortPoint& p : points)
        device.push_back(map(p.x, p.y));
    if (!port.dashedPolyline(device, dashes, phase * scale)) return false;
    // The program's dash state moves on as the field's own walk moves it.
    for (const ShortPoint& p : points) {
        const int x0 = curX_, y0 = curY_;
        curX_ = p.x;
        curY_ = p.y;
        walkDashes(x0, y0, curX_, curY_, style, OnlyDashState{});
    }
    movePortToCurrent(port);
    return true;
}

void DrawField::polylineStyled(const PointArray& points, int style) {
    FormPort* port = formPort();
    const bool open = port && port->isOpen();
    const bool paper = open && (port->kind() == PortKind::Printer || port->kind() == PortKind::Svg);
    const int penStyle = port ? port->pen().style() : PS_NULL;
    const bool deviceDashes = penStyle != PS_SOLID && penStyle != PS_NULL;
    if (paper && style != kSolid && style != kNoLine && !points.empty() && dashesByDevice(points, style)) return;
    // The device's own dashes must run on from line to line.
    if (!open || style == kNoLine || points.empty() || (style == kSolid && deviceDashes) ||
        (paper && deviceDashes)) {
        for (const ShortPoint& p : points)
            lineToStyled(p.x, p.y, style);
        return;
    }
    const DeviceMap map = deviceMap();
    Point at = map(curX_, curY_);
    // Kept from polyline to polyline: a player's dashes are many.
    thread_local std::vector<Point> device;
    std::vector<int> counts;
    device.clear();
    if (style == kSolid) device.push_back(at);
    for (const ShortPoint& p : points) {
        int x0 = curX_, y0 = curY_;
        curX_ = p.x;
        curY_ = p.y;
        if (style == kSolid) {
            device.push_back(map(curX_, curY_));
            continue;
        }
        // Each dash a two-point piece, as a move to its start and a line
        // to its end draw it; dashes of no length draw nothing.
        walkDashes(x0, y0, curX_, curY_, style, [&](Point to, bool dash) {
            if (dash && !(to == at)) {
                device.push_back(at);
                device.push_back(to);
                if (paper) counts.push_back(2);
            }
            at = to;
        });
    }
    if (style == kSolid) {
        // On pixels cut to the page as single lines are.
        if (paper) port->polyline(device);
        else port->linesThrough(device);
    } else if (!paper) {
        port->lineSegments(device);
    } else if (!counts.empty()) {
        // Open strokes, one shape: the page holds each dash as a move and a line.
        port->polyPolyline(device, counts);
    }
    movePortToCurrent(*port);
}

// --- pens, brushes, fonts ---------------------------------------------------------------------

void DrawField::setPen(int width, int style, ColorRef colour) {
    FormPort* port = formPort();
    if (!port) return;
    int device = port->lengthToDevice(form_->zoom(width));
    // Odd widths keep a line centred on its pixel.
    if (width > 0) device = std::max(device | 1, 1);
    port->setPen(Pen(device, style, colour));
}

void DrawField::setBrush(int style, ColorRef colour, ColorRef second) {
    if (FormPort* port = formPort()) port->setBrush(Brush(style, colour, second));
}

void DrawField::setFillColors(ColorRef screen, ColorRef printer) {
    FormPort* port = formPort();
    if (!port) return;
    ColorRef c = port->isWindow() ? screen : printer;
    setBrush(BS_SOLID, c, c);
}

void DrawField::setMaskMode(int flag) {
    if (FormPort* port = formPort()) port->setROP2(flag ? R2_MASKPEN : R2_COPYPEN);
}

void DrawField::setFont(const char* face, bool bold, bool italic, ColorRef colour) {
    if (FormPort* port = formPort()) port->setFont(face, bold, italic, colour);
}

// --- text ----------------------------------------------------------------------------------

void DrawField::textOut(const char* text, int x, int y, int size, float angle, int align) {
    if (!text) return;
    FormPort* port = formPort();
    if (!port || !port->isOpen()) return;
    // The escapement as the recorder keeps angles, so that a recorded
    // angle comes back to the tenth it was recorded as.
    int escapement = angleToTenths(angle);
    int hundredths = form_->zoom(std::clamp(size, INT16_MIN, INT16_MAX) * 10);
    int points = truncToInt(hundredths * 0.02834645 + 0.5);
    port->setFontSize(points, escapement + 900 * (rotation_ & 3));
    port->realizeFont();

    double radians = static_cast<double>(angle) * 3.1415926 / 180.0;
    if (!std::isfinite(radians)) radians = 0;
    float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    // The pixel aspect stretches the text along the device's own direction
    // of it, which a turned field turns by its quarters.
    double onDevice = radians + (rotation_ & 3) * 3.1415926 / 2.0;
    double dc = std::cos(onDevice), ds = std::sin(onDevice);
    double aspect = port->aspectRatio();
    if (!(aspect > 0)) aspect = 1;
    Size extent = port->textExtent(text);
    int deviceWidth = truncToInt(extent.cx * std::sqrt(dc * dc + ds * ds / (aspect * aspect)));
    double w = deviceToDrawingLength(deviceWidth);
    double h = size;

    double kx = 0, ky = 1;
    if (align & AlignCentre) kx = -0.5;
    if (align & AlignRight) kx = -1;
    if (align & AlignMiddle) ky = 0.5;
    if (align & AlignTop) ky = 0;

    curX_ = toShort(truncToInt(x + (1 + kx) * w * c));
    curY_ = toShort(truncToInt(y + (1 + kx) * w * s));
    int left = truncToInt(x + kx * w * c - ky * h * s);
    int top = truncToInt(y + kx * w * s + ky * h * c);
    int dx = 0, dy = 0;
    toDevice(left, top, dx, dy);
    port->setBkMode(TRANSPARENT);
    port->drawText(text, dx, dy);
    // A line that follows starts at the end of the text.
    movePortToCurrent(*port);
}

void DrawField::textOutRel(const char* text, int x, int y, int size, float angle, int align) {
    textOut(text, curX_ + x, curY_ + y, size, angle, align);
}

// --- shapes ----------------------------------------------------------------------------------

void DrawField::polygon(const PointArray& points) {
    FormPort* port = formPort();
    if (!port || !port->isOpen()) return;
    std::vector<Point> mapped(static_cast<size_t>(points.count()));
    bool fits = true;
    for (int i = 0; i < points.count(); ++i) {
        Point& p = mapped[static_cast<size_t>(i)];
        toDevice(points[i].x, points[i].y, p.x, p.y);
        fits = fits && fitsShort(p);
    }
    if (!port->isWindow()) {
        port->polygon(mapped);
        return;
    }
    // On a window only the part in the rectangle being repainted (the whole
    // window outside a repaint) is drawn. The rectangle is widened by more
    // than the pen, so that the edges the cut makes lie outside it.
    Rectangle area;
    if (!port->updateRect(area)) area = {0, 0, port->devicePageWidth(), port->devicePageHeight()};
    int margin = std::max(port->pen().width(), 1) + 2;
    area = {area.left - margin, area.top - margin, area.right + margin, area.bottom + margin};
    // A polygon wholly inside is what the cut would give back, one wholly
    // beyond an edge is cut away.
    if (fits) {
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const Point& p : mapped) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        if (right < area.left || left > area.right || bottom < area.top || top > area.bottom) return;
        if (left >= area.left && right <= area.right && top >= area.top && bottom <= area.bottom) {
            port->polygon(mapped);
            return;
        }
    }

    PointArray device(points.count());
    if (fits) {
        for (const Point& p : mapped)
            device.add(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
    } else {
        // Device points beyond 16 bits: the polygon is first cut in drawing
        // units to a rectangle 16384 pixels wider on every side, which brings
        // it into range while those crossings stay far from what is seen.
        constexpr int kFar = 16384;
        int ax = 0, ay = 0, bx = 0, by = 0;
        fromDevice(area.left - kFar, area.top - kFar, ax, ay);
        fromDevice(area.right + kFar, area.bottom + kFar, bx, by);
        std::unique_ptr<PointArray> near =
            clipPolygonToRect(points, toShort(std::min(ax, bx)), toShort(std::min(ay, by)),
                              toShort(std::max(ax, bx)), toShort(std::max(ay, by)));
        if (!near) return;
        for (const ShortPoint& s : *near) {
            Point p;
            toDevice(s.x, s.y, p.x, p.y);
            device.add(toShort(p.x), toShort(p.y));
        }
    }
    std::unique_ptr<PointArray> cut = clipPolygonToRect(device, area.left, area.top, area.right, area.bottom);
    if (!cut) return;
    std::vector<Point> shape;
    shape.reserve(static_cast<size_t>(cut->count()));
    for (const ShortPoint& s : *cut)
        shape.push_back({s.x, s.y});
    port->polygon(shape);
}

void DrawField::polyPolygon(const PolyPoly& rings) {
    FormPort* port = formPort();
    if (!port || !port->isOpen() || rings.ringCount() <= 0 || rings.pointCount() <= 0) return;
    // Mapped into an array of its own: device units need not fit in 16 bits.
    std::vector<Point> mapped(static_cast<size_t>(rings.pointCount()));
    for (int i = 0; i < rings.pointCount(); ++i)
        toDevice(rings.points()[i].x, rings.points()[i].y, mapped[static_cast<size_t>(i)].x,
                 mapped[static_cast<size_t>(i)].y);
    std::vector<int> counts(rings.counts(), rings.counts() + rings.ringCount());
    port->setPolyFillMode(ALTERNATE);
    port->polyPolygon(mapped, counts);
}

void DrawField::rectangle(int x1, int y1, int x2, int y2) {
    FormPort* port = formPort();
    if (!port || !port->isOpen()) return;
    int ax = 0, ay = 0, bx = 0, by = 0;
    toDevice(x1, y1, ax, ay);
    toDevice(x2, y2, bx, by);
    // Both corners are included, whichever way round they were given.
    port->rectangle(std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1);
}

// --- clip stack ------------------------------------------------------------------------------

void DrawField::pushClipRegion(Region region, bool open) {
    if (depth_ > 0 && clipStack_[static_cast<size_t>(depth_ - 1)]) {
        Region within;
        within.combine(*clipStack_[static_cast<size_t>(depth_ - 1)], region, RGN_AND);
        region = within;
    }
    clipStack_[static_cast<size_t>(depth_)] = region;
    FormPort* port = formPort();
    if (open && port) port->selectClipRegion(*clipStack_[static_cast<size_t>(depth_)]);
    ++depth_;
}

bool DrawField::onlyCountPush() {
    if (depth_ < capacity_) return false;
    if (depth_ < INT16_MAX) ++depth_;
    return true;
}

void DrawField::pushClipRect(int x1, int y1, int x2, int y2) {
    if (onlyCountPush()) return;
    FormPort* port = formPort();
    int ax = 0, ay = 0, bx = 0, by = 0;
    toDevice(x1, y1, ax, ay);
    toDevice(x2, y2, bx, by);
    int width = port ? port->devicePageWidth() : 0, height = port ? port->devicePageHeight() : 0;
    int left = std::clamp(std::min(ax, bx), 0, width), right = std::clamp(std::max(ax, bx), 0, width);
    int top = std::clamp(std::min(ay, by), 0, height), bottom = std::clamp(std::max(ay, by), 0, height);
    pushClipRegion(Region::rect(left, top, right, bottom), port && port->isOpen());
}

void DrawField::pushClipPolygons(const PointArray* const* rings) {
    if (onlyCountPush()) return;
    FormPort* port = formPort();
    Region region;
    if (rings && rings[0]) {
        PolyPoly shape(rings);
        std::vector<Point> mapped(static_cast<size_t>(std::max<int>(shape.pointCount(), 0)));
        for (size_t i = 0; i < mapped.size(); ++i)
            toDevice(shape.points()[i].x, shape.points()[i].y, mapped[i].x, mapped[i].y);
        std::vector<int> counts(shape.counts(), shape.counts() + std::max<int>(shape.ringCount(), 0));
        if (!counts.empty()) region = Region::polyPolygon(mapped, counts, ALTERNATE);
    }
    pushClipRegion(region, port && port->isOpen());
}

void DrawField::popClip() {
    // A level that was only counted changes no clip.
    if (depth_ > capacity_) {
        --depth_;
        return;
    }
    FormPort* port = formPort();
    if (port && port->isOpen()) {
        if (depth_ > 1 && clipStack_[static_cast<size_t>(depth_ - 2)])
            port->selectClipRegion(*clipStack_[static_cast<size_t>(depth_ - 2)]);
        else
            port->selectClipRegion(std::nullopt);
    }
    if (depth_ > 0) {
        --depth_;
        clipStack_[static_cast<size_t>(depth_)].reset();
    }
}

// --- drawing the field -------------------------------------------------------------------------

void DrawField::draw() {
    FormPort* port = formPort();
    if (!port) return;
    PortOpening opening(port);
    if (!opening.ok() || !needsDrawing()) return;
    if (!laidOut_) layout(port);
    drawBackground(*port);
    drawLabel();

    // The drawing starts from a fresh font, the default pen and brush and
    // copying output; the port gets its own back afterwards, so that what
    // the drawing selected does not reach the fields drawn after it.
    const Font stock = Font::stock(ANSI_FIXED_FONT);
    Pen pen = port->setPen(Pen());
    Brush brush = port->setBrush(Brush());
    Font font = port->Port::setFont(stock);
    int rop = port->rop2();
    port->setFont(stock.logFont().faceName.c_str(), false, false, 0);

    drawing_ = refAt(1);
    int depth = depth_;
    pushClipRect(0, 0, drawingWidth(), drawingHeight());
    if (isStoredDrawing(drawing_)) {
        OBaseDrawing drawing(drawing_);
        int w = 0, h = 0;
        drawing.size(w, h);
        // Centred in the field; a drawing larger than the field is not moved.
        if (w > 0 && h > 0) {
            centreX_ = std::max(0, (drawingWidth() - w) / 2);
            centreY_ = std::max(0, (drawingHeight() - h) / 2);
        }
        drawing.play(*this);
        centreX_ = 0;
        centreY_ = 0;
    }
    if (hook_ && hookClient_) hook_(hookClient_, *this);
    // Back to the clip the field found, whatever the hook left pushed.
    while (depth_ > depth)
        popClip();

    port->setROP2(rop);
    port->setPen(pen);
    port->setBrush(brush);
    port->Port::setFont(font);
    drawBorder(*port);
}

// --- registration ------------------------------------------------------------------------------

void registerDrawField() {
    static const bool registered = [] {
        FieldClass drawingFields;
        drawingFields.type = FieldDraw;
        drawingFields.kind = KindDrawField;
        drawingFields.create = []() -> Field* { return new DrawField(); };
        drawingFields.open = [](int32_t ref) -> Field* { return new DrawField(ref); };
        drawingFields.bindDrawing = [](Field* field, int32_t ref) {
            auto* f = dynamic_cast<DrawField*>(field);
            if (!f || !isStoredDrawing(ref)) return;
            OBaseDrawing drawing(ref);
            f->setDrawing(&drawing);
        };
        registerFieldClass(drawingFields);
        return true;
    }();
    (void)registered;
}
