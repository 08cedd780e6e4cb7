#include "platform/views/port.h"

#include "platform/core/classregistry.h"
#include "platform/core/fileopen.h"
#include "platform/views/bitmap.h"
#include "platform/views/qttext.h"

#include <QFile>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>
#include <QScreen>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <map>
#include <unordered_map>

VEK_REGISTER_CLASS(Port, Object);

namespace {

QColor qcolor(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// The texts measured, by font and kind and resolution of the device: a
// picture painted again (a map scrolled, a rubber band drawn over it)
// measures the same labels, and shaping them is the dear part of it.
template <typename Measure> class MeasureCache {
public:
    // The measures of one font on one kind of device; made when missing.
    std::unordered_map<std::string, Measure>& of(const Font& font, int portDpi, const QPaintDevice& device) {
        const int type = device.devType(), dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
        auto same = [&](const Device& d) {
            return d.portDpi == portDpi && d.type == type && d.dpiX == dpiX && d.dpiY == dpiY && d.font == font;
        };
        if (!fonts_.empty() && same(fonts_.back().device)) return fonts_.back().texts;
        const Device d{font, portDpi, type, dpiX, dpiY};
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i].device == d) {
                // The font used last is looked at first.
                std::swap(fonts_[i], fonts_.back());
                return fonts_.back().texts;
            }
        // Emptied when full, so that it never grows without bound.
        size_t held = 0;
        for (const Fonts& f : fonts_) held += f.texts.size();
        if (held >= kMost || fonts_.size() >= kMostFonts) fonts_.clear();
        fonts_.push_back({d, {}});
        return fonts_.back().texts;
    }

private:
    static constexpr size_t kMost = 1 << 15, kMostFonts = 64;
    struct Device {
        Font font;
        int portDpi = 0, type = 0, dpiX = 0, dpiY = 0;
        friend bool operator==(const Device&, const Device&) = default;
    };
    struct Fonts {
        Device device;
        std::unordered_map<std::string, Measure> texts;
    };
    std::vector<Fonts> fonts_;
};

// Texts measured on an image follow its resolution.
void setImageDpi(QImage& image, int dpiX, int dpiY) {
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
}

// The painter of a display object, begun on its device; null (and none kept)
// when it cannot begin there.
QPainter* beginPainter(std::unique_ptr<QPainter>& painter, QPaintDevice* device) {
    painter = std::make_unique<QPainter>(device);
    if (!painter->isActive()) painter.reset();
    return painter.get();
}

void endPainter(std::unique_ptr<QPainter>& painter) {
    if (painter) painter->end();
    painter.reset();
}

// A one-pixel picture at a device's resolution, for measuring texts.
QImage probeImage(int dpiX, int dpiY) {
    QImage probe(1, 1, QImage::Format_RGB32);
    setImageDpi(probe, dpiX, dpiY);
    return probe;
}

// The device's own dashes for lines one unit wide, in pixels of a 96 dpi
// screen; other devices stretch them so that they look the same on paper.
std::vector<double> deviceDashes(int style) {
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

int dashUnit(int dpi) { return std::max(1, static_cast<int>(std::lround(dpi / 96.0))); }

QPainter::CompositionMode penMode(int rop, bool raster) {
    if (!raster) return QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QPainter::CompositionMode blitMode(uint32_t rop, bool raster) {
    if (!raster) return QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

Rectangle ordered(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Text handed to drawText: its lines, with the '&' prefixes taken out.
struct TextLine {
    QString text;
    int underlineAt = -1;
};

TextLine stripPrefix(const QString& s, bool prefixes) {
    TextLine line;
    if (!prefixes) {
        line.text = s;
        return line;
    }
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
            if (s[i] != QLatin1Char('&') && line.underlineAt < 0) line.underlineAt = static_cast<int>(line.text.size());
        }
        line.text += s[i];
    }
    return line;
}

// A thin line from a to b as the painter is to draw it. The painter's thin
// lines leave out the end that lies further along the line's longer axis
// (right, or down); a line that runs the other way is moved one step along
// itself, so that every thin line starts on its first point and leaves out
// its last. The painter takes coordinates in 64ths: the moved ends are put
// on that grid at or above the true line, so that it picks the pixels of
// the unmoved line. Without dashes the pixels do not depend on the
// direction, and the line goes right or down, as lines drawn together must
// (the painter adds a pixel where one turns back on the line before).
QLineF thinLine(Point a, Point b, bool dashed) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    QPointF from(a.x, a.y), to(b.x, b.y);
    if (alongX ? dx < 0 : dy < 0) {
        auto onGrid = [](double v) { return std::ceil(v * 64) / 64; };
        if (alongX) {
            const double step = static_cast<double>(dy) / -dx;
            from = {a.x + 1.0, onGrid(a.y - step)};
            to = {b.x + 1.0, onGrid(b.y - step)};
        } else {
            const double step = static_cast<double>(dx) / -dy;
            from = {onGrid(a.x - step), a.y + 1.0};
            to = {onGrid(b.x - step), b.y + 1.0};
        }
        if (!dashed) std::swap(from, to);
    }
    return {from, to};
}

// The picture a painter draws straight into, when lines may be written into
// its pixels as the painter would write them: no transform, opacity or
// blending, no clip but the device's or a rectangle's (*clip then holds what
// pixels may change), and a format of one opaque word a pixel.
QImage* plainPicture(QPainter* p, const QPen& q, QRect* clip) {
    QPaintDevice* device = p->device();
    QPaintEngine* engine = p->paintEngine();
    if (!device || device->devType() != QInternal::Image || !engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return nullptr;
    if (image->width() > 16384 || image->height() > 16384 || image->devicePixelRatio() != 1.0) return nullptr;
    if (p->combinedTransform().type() != QTransform::TxNone || p->opacity() != 1.0 ||
        p->compositionMode() != QPainter::CompositionMode_SourceOver || p->testRenderHint(QPainter::Antialiasing))
        return nullptr;
    if (q.style() != Qt::SolidLine || q.brush().style() != Qt::SolidPattern || q.color().alpha() != 255 ||
        q.widthF() > 1 || !engine->systemClip().isEmpty())
        return nullptr;
    *clip = image->rect();
    if (p->hasClipping()) {
        // A rectangle set as the clip has itself as its bounds; anything
        // else is left to the painter.
        const QRectF box = p->clipBoundingRect();
        const QRect r = box.toRect();
        if (QRectF(r) != box || p->clipRegion().rectCount() != 1) return nullptr;
        *clip &= r;
    }
    return image;
}

// A thin line to the right or down, as the painter writes it: in 64ths,
// along its longer axis from the pixel its start rounds to, without the
// one its end rounds to; the other coordinate in 16.16 fixed point from
// where the line meets the first pixel's middle. False when it does not
// run that way or leaves the picture (the painter then cuts it first).
bool writeThinLine(const QLineF& l, QRgb* pixels, qsizetype perLine, const QRect& clip, QRgb colour, QSize size) {
    const double limitX = size.width(), limitY = size.height();
    if (!(l.x1() >= 0 && l.x2() >= 0 && l.y1() >= 0 && l.y2() >= 0 && l.x1() <= limitX && l.x2() <= limitX &&
          l.y1() <= limitY && l.y2() <= limitY))
        return false;
    const int x1 = static_cast<int>(l.x1() * 64.), y1 = static_cast<int>(l.y1() * 64.);
    const int x2 = static_cast<int>(l.x2() * 64.), y2 = static_cast<int>(l.y2() * 64.);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool alongY = dx < dy;
    // Along the longer axis a, the shorter b.
    const int a1 = alongY ? y1 : x1, a2 = alongY ? y2 : x2, b1 = alongY ? x1 : y1, b2 = alongY ? x2 : y2;
    // A line of no length is the painter's dot.
    if (a1 >= a2) return false;
    const int inc = static_cast<int>((static_cast<int64_t>(b2 - b1) * 65536) / (a2 - a1));
    int a = (a1 + 32) >> 6;
    const int end = (a2 + 32) >> 6;
    const int64_t round = inc > 0 ? 32 : 0;
    int b = b1 * 1024 + static_cast<int>(((static_cast<int64_t>(a) * 64 + round - a1) * inc) >> 6);
    for (; a < end; ++a, b += inc) {
        const int x = alongY ? b >> 16 : a, y = alongY ? a : b >> 16;
        if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom())
            pixels[y * perLine + x] = colour;
    }
    return true;
}

QPainterPath pathOfLines(const std::vector<QLineF>& lines) {
    QPainterPath path;
    for (const QLineF& l : lines) {
        path.moveTo(l.p1());
        path.lineTo(l.p2());
    }
    return path;
}

QString expandTabs(const QString& s) {
    QString out;
    for (QChar c : s) {
        if (c == QLatin1Char('\t')) {
            do out += QLatin1Char(' ');
            while (out.size() % 8 != 0);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

Brush::Brush(int style, ColorRef colour, ColorRef second) : colour_(colour) {
    if (style == BS_NULL) {
        style_ = BS_NULL;
    } else if (style == BS_HATCHED && second <= static_cast<ColorRef>(HS_DIAGCROSS)) {
        style_ = BS_HATCHED;
        hatch_ = static_cast<int>(second);
    } else {
        style_ = BS_SOLID;
    }
}

// One painting step of a shape: its fill or its outline.
struct Port::Pass {
    bool stroke = false;
    QPainterPath path;
    QBrush brush;
    QPen pen;
    // Thin lines on pixels, drawn as lines (the painter's own way for them):
    // together when they all run right or down without dashes, else one by
    // one as separate lines would be drawn. Lines of no length are left
    // out: their paths draw nothing, the painter's lines a dot.
    std::vector<QLineF> lines;
    bool together = false;
};

Port::Port() = default;

Port::Port(Port* display) { setDisplay(display); }

Port::~Port() {
    // Display objects end their own painting in their destructors; what is
    // left here is a port that borrows from a display.
    close();
}

void Port::setDisplay(Port* display) {
    close();
    display_ = display;
    displayLife_ = display ? std::weak_ptr<int>(display->life_) : std::weak_ptr<int>();
}

Port* Port::liveDisplay() const { return display_ && !displayLife_.expired() ? display_ : nullptr; }

bool Port::isOpen() const { return dc_ && dc_->painter(); }

bool Port::open() {
    if (dc_) {
        if (dc_->painter()) return true;
        close();
    }
    std::shared_ptr<DeviceContext> dc;
    if (display_) {
        if (Port* d = liveDisplay()) dc = d->lendContext();
        borrowed_ = dc != nullptr;
    } else {
        dc = createContext();
        borrowed_ = false;
    }
    if (!dc || !dc->painter()) {
        if (borrowed_) {
            if (Port* d = liveDisplay()) d->returnContext(dc.get());
            borrowed_ = false;
        }
        return false;
    }
    dc_ = std::move(dc);
    resetContextState();
    return true;
}

bool Port::close() {
    if (!dc_) return false;
    std::shared_ptr<DeviceContext> dc = std::move(dc_);
    dc_.reset();
    if (borrowed_) {
        borrowed_ = false;
        if (Port* d = liveDisplay()) d->returnContext(dc.get());
    } else {
        dc->kill();
        lent_ = 0;
        openedForBorrower_ = false;
        destroyContext();
    }
    clipApplied_ = false;
    return true;
}

std::shared_ptr<DeviceContext> Port::lendContext() {
    if (!isOpen()) {
        if (!open()) return nullptr;
        openedForBorrower_ = true;
    }
    ++lent_;
    return dc_;
}

void Port::returnContext(const DeviceContext* dc) {
    // A context the display has ended since is not counted any more.
    if (dc != dc_.get()) return;
    if (lent_ > 0 && --lent_ == 0 && openedForBorrower_) {
        openedForBorrower_ = false;
        close();
    }
}

void Port::resetContextState() {
    rop_ = R2_COPYPEN;
    bkMode_ = OPAQUE;
    bkColor_ = rgb(255, 255, 255);
    textColor_ = 0;
    textAlign_ = TA_TOP | TA_LEFT;
    polyFill_ = ALTERNATE;
    cur_ = {};
    dashDone_ = 0;
    clip_.reset();
    clipApplied_ = false;
}

DeviceInfo Port::deviceInfo() const {
    if (dc_) return dc_->info();
    if (Port* d = liveDisplay()) return d->deviceInfo();
    return describe();
}

Size Port::deviceSize() const {
    DeviceInfo i = deviceInfo();
    return {i.size.width(), i.size.height()};
}

int Port::deviceCaps(int index) const {
    DeviceInfo i = deviceInfo();
    if (!i.valid || i.dpiX <= 0 || i.dpiY <= 0) return 0;
    // Relative pixel sides, the shorter one 100.
    double px = 1.0 / i.dpiX, py = 1.0 / i.dpiY, unit = std::min(px, py);
    switch (index) {
    case LOGPIXELSX: return i.dpiX;
    case LOGPIXELSY: return i.dpiY;
    case HORZRES: return i.size.width();
    case VERTRES: return i.size.height();
    case HORZSIZE: return static_cast<int>(std::lround(i.size.width() * 25.4 / i.dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(i.size.height() * 25.4 / i.dpiY));
    case ASPECTX: return static_cast<int>(std::lround(100 * px / unit));
    case ASPECTY: return static_cast<int>(std::lround(100 * py / unit));
    case ASPECTXY: return static_cast<int>(std::lround(100 * std::hypot(px, py) / unit));
    case TECHNOLOGY:
        return i.kind == PortKind::Printer ? DT_RASPRINTER : i.kind == PortKind::Svg ? DT_METAFILE : DT_RASDISPLAY;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case PHYSICALWIDTH: return i.kind == PortKind::Printer ? i.physicalSize.width() : 0;
    case PHYSICALHEIGHT: return i.kind == PortKind::Printer ? i.physicalSize.height() : 0;
    case PHYSICALOFFSETX: return i.kind == PortKind::Printer ? i.physicalOffset.x() : 0;
    case PHYSICALOFFSETY: return i.kind == PortKind::Printer ? i.physicalOffset.y() : 0;
    default: return 0;
    }
}

double Port::aspectRatio() const {
    if (!isOpen()) return 0;
    int ay = deviceCaps(ASPECTY);
    return ay ? static_cast<double>(deviceCaps(ASPECTX)) / ay : 0;
}

bool Port::updateRect(Rectangle& rect) const {
    if (!isOpen() || !dc_->repainting()) return false;
    const QRect& u = dc_->updateRect();
    rect = {u.left(), u.top(), u.right() + 1, u.bottom() + 1};
    return true;
}

Pen Port::setPen(const Pen& pen) {
    Pen old = pen_;
    pen_ = pen;
    return old;
}

Brush Port::setBrush(const Brush& brush) {
    Brush old = brush_;
    brush_ = brush;
    return old;
}

Font Port::setFont(const Font& font) {
    Font old = font_;
    font_ = font;
    return old;
}

int Port::setROP2(int rop) {
    if (rop != R2_COPYPEN && rop != R2_MASKPEN && rop != R2_NOTXORPEN) return 0;
    int old = rop_;
    rop_ = rop;
    return old;
}

int Port::setBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    int old = bkMode_;
    bkMode_ = mode;
    return old;
}

ColorRef Port::setBkColor(ColorRef colour) {
    ColorRef old = bkColor_;
    bkColor_ = colour;
    return old;
}

ColorRef Port::setTextColor(ColorRef colour) {
    ColorRef old = textColor_;
    textColor_ = colour;
    return old;
}

unsigned Port::setTextAlign(unsigned align) {
    unsigned old = textAlign_;
    textAlign_ = align;
    return old;
}

int Port::setPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    int old = polyFill_;
    polyFill_ = mode;
    return old;
}

// --- painting --------------------------------------------------------------

QPainter* Port::prepare() { return prepare(nullptr, nullptr); }

QPainter* Port::prepare(const QPen* pen, const QBrush* brush) {
    if (!dc_) return nullptr;
    QPainter* p = dc_->painter();
    if (!p) return nullptr;
    dc_->beforeDrawing();
    if (dc_->stateOwner != this) {
        dc_->stateOwner = this;
        clipApplied_ = false;
    }
    if (!clipApplied_) {
        // A printer writes the painter's pen and brush again where the clip
        // changes: those of the shape to come then stand there once, not
        // the last shape's followed by them.
        if (pen && dc_->info().kind == PortKind::Printer) {
            if (p->pen() != *pen) p->setPen(*pen);
            if (p->brush() != *brush) p->setBrush(*brush);
        }
        applyClip(p);
        clipApplied_ = true;
    }
    return p;
}

void Port::applyClip(QPainter* p) {
    if (!clip_ || !dc_->clipsNatively()) {
        p->setClipping(false);
    } else if (clip_->isRect()) {
        p->setClipRect(clip_->qrect());
    } else {
        p->setClipPath(clip_->path());
    }
}

const QPen& Port::qpen() const {
    // The device's dashes follow its resolution.
    const int dpiX = pen_.width() <= 1 && !deviceDashes(pen_.style()).empty() ? deviceInfo().dpiX : 0;
    PenMemo& m = penMemo_;
    if (m.valid && m.pen == pen_ && m.dpiX == dpiX) return m.qpen;
    m.pen = pen_;
    m.dpiX = dpiX;
    m.valid = true;
    QColor c = qcolor(pen_.colour());
    if (pen_.style() == PS_NULL) {
        m.qpen = QPen(Qt::NoPen);
    } else if (pen_.width() > 1) {
        m.qpen = QPen(c, pen_.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    } else {
        // Thin lines leave out their end point, as on Windows.
        m.qpen = QPen(c, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (dpiX > 0) {
            int unit = dashUnit(dpiX);
            QList<qreal> pattern;
            for (double d : deviceDashes(pen_.style())) pattern << d * unit;
            m.qpen.setDashPattern(pattern);
        }
    }
    return m.qpen;
}

bool Port::thinSolidOnPixels() const {
    return pen_.style() == PS_SOLID && thinOnPixels() && dc_->clipsNatively() && rop_ == R2_COPYPEN;
}

// What paintPasses does with the one pass of such lines, without making it:
// the runs of count points from points[first].
bool Port::drawThinLines(const Point* points, const std::pair<size_t, size_t>* runs, size_t count) {
    QPainter* p = prepare();
    if (!p) return false;
    thread_local std::vector<QLineF> lines;
    lines.clear();
    for (size_t r = 0; r < count; ++r) {
        const Point* run = points + runs[r].first;
        for (size_t i = 1; i < runs[r].second; ++i) {
            const Point a = run[i - 1], b = run[i];
            // Lines of no length draw nothing, as addLineStrokes leaves them out.
            if (!(a == b)) lines.push_back(thinLine(a, b, false));
        }
    }
    return drawLinesTogether(p, lines, qpen());
}

bool Port::drawLinesTogether(QPainter* p, const std::vector<QLineF>& lines, const QPen& q) {
    if (lines.empty()) return true;
    p->setRenderHint(QPainter::Antialiasing, false);
    // In a picture the painter's set-up of every line costs more than the
    // few pixels of a player's dash: they go straight into the pixels.
    const std::vector<QLineF>* left = &lines;
    QRect clip;
    if (QImage* image = plainPicture(p, q, &clip)) {
        thread_local std::vector<QLineF> others;
        others.clear();
        // The painter's buffer, shared or not.
        auto* pixels = reinterpret_cast<QRgb*>(const_cast<uchar*>(image->constBits()));
        const qsizetype perLine = image->bytesPerLine() / 4;
        const QRgb colour = q.color().rgba();
        for (const QLineF& l : lines)
            if (!writeThinLine(l, pixels, perLine, clip, colour, image->size())) others.push_back(l);
        left = &others;
    }
    if (left->empty()) return true;
    if (p->pen() != q) p->setPen(q);
    if (p->brush().style() != Qt::NoBrush) p->setBrush(Qt::NoBrush);
    p->drawLines(left->data(), static_cast<int>(left->size()));
    return true;
}

void Port::addFill(std::vector<Pass>& passes, const QPainterPath& path, const Brush& brush) const {
    if (brush.style() == BS_NULL || path.isEmpty()) return;
    QColor c = qcolor(brush.colour());
    if (brush.style() != BS_HATCHED) {
        passes.push_back({false, path, QBrush(c), {}, {}, false});
        return;
    }
    if (bkMode_ == OPAQUE) passes.push_back({false, path, QBrush(qcolor(bkColor_)), {}, {}, false});
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    QBrush b(c, hatches[brush.hatch()]);
    int unit = dashUnit(deviceInfo().dpiX);
    if (unit > 1) b.setTransform(QTransform::fromScale(unit, unit));
    passes.push_back({false, path, b, {}, {}, false});
}

void Port::addStroke(std::vector<Pass>& passes, const QPainterPath& path, double dashOffset) {
    if (!path.isEmpty()) addStrokes(passes, {true, path, {}, {}, {}, false}, dashOffset);
}

void Port::addLineStrokes(std::vector<Pass>& passes, std::vector<QLineF> lines, double dashOffset) {
    std::erase_if(lines, [](const QLineF& l) { return l.p1() == l.p2(); });
    if (!lines.empty()) addStrokes(passes, {true, {}, {}, {}, std::move(lines), false}, dashOffset);
}

// The shape stroked with the pen: over an opaque background a dashed pen
// first draws its gaps in the background colour.
void Port::addStrokes(std::vector<Pass>& passes, Pass shape, double dashOffset) {
    QPen q = qpen();
    if (q.style() == Qt::NoPen) return;
    bool dashed = q.style() == Qt::CustomDashLine;
    if (dashed && dashOffset != 0) q.setDashOffset(dashOffset);
    if (dashed && bkMode_ == OPAQUE) {
        Pass gaps = shape;
        gaps.pen = q;
        gaps.pen.setStyle(Qt::SolidLine);
        gaps.pen.setColor(qcolor(bkColor_));
        passes.push_back(std::move(gaps));
    }
    shape.pen = q;
    shape.together = !shape.lines.empty() && !dashed;
    passes.push_back(std::move(shape));
}

bool Port::paintPasses(const std::vector<Pass>& passes) {
    if (!dc_) return false;
    // Shapes cut by hand (for SVG) are simplified into pieces that do not
    // overlap, which every SVG renderer fills alike.
    bool cut = clip_ && !dc_->clipsNatively();
    // On paper a shape filled and outlined along the same path is one
    // shape to the device: a page then holds it once.
    const bool oneShape = !dc_->isRaster() && !cut && passes.size() == 2 && !passes[0].stroke && passes[1].stroke &&
                          passes[1].lines.empty() && passes[0].path == passes[1].path;
    // What the first painting step selects.
    const Pass* stroke = passes.empty() ? nullptr : &passes[oneShape ? 1 : 0];
    const QPen firstPen = stroke && stroke->stroke ? stroke->pen : QPen(Qt::NoPen);
    const QBrush firstBrush = passes.empty() || passes[0].stroke ? QBrush(Qt::NoBrush) : passes[0].brush;
    QPainter* p = passes.empty() || cut ? prepare() : prepare(&firstPen, &firstBrush);
    if (!p) return false;
    if (passes.empty()) return true;
    p->setRenderHint(QPainter::Antialiasing, false);
    QPainter::CompositionMode mode = penMode(rop_, dc_->isRaster());
    QPainterPath clipPath = cut ? clip_->path() : QPainterPath();

    // The painter keeps the pen and brush of the last pass: a vector
    // device (PDF) writes its pen again whenever the painter's changes,
    // which strokePath and fillPath do twice for every shape.
    auto select = [](QPainter* target, const QPen& pen, const QBrush& brush) {
        if (target->pen() != pen) target->setPen(pen);
        if (target->brush() != brush) target->setBrush(brush);
    };
    auto paint = [&](QPainter* target, const Pass& pass) {
        if (pass.stroke && !pass.lines.empty() && !cut) {
            select(target, pass.pen, Qt::NoBrush);
            if (pass.together) {
                target->drawLines(pass.lines.data(), static_cast<int>(pass.lines.size()));
            } else {
                for (const QLineF& l : pass.lines) target->drawLine(l);
            }
        } else if (pass.stroke) {
            if (cut) {
                QPainterPathStroker stroker(pass.pen);
                const QPainterPath path = pass.lines.empty() ? pass.path : pathOfLines(pass.lines);
                target->fillPath(stroker.createStroke(path).intersected(clipPath).simplified(), pass.pen.brush());
            } else {
                select(target, pass.pen, Qt::NoBrush);
                target->drawPath(pass.path);
            }
        } else if (cut) {
            target->fillPath(pass.path.intersected(clipPath).simplified(), pass.brush);
        } else {
            select(target, Qt::NoPen, pass.brush);
            target->drawPath(pass.path);
        }
    };

    if (oneShape) {
        select(p, passes[1].pen, passes[0].brush);
        p->drawPath(passes[0].path);
        return true;
    }
    if (mode == QPainter::CompositionMode_SourceOver || passes.size() == 1) {
        p->setCompositionMode(mode);
        for (const Pass& pass : passes) paint(p, pass);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    }

    // A raster operation over several passes (a fill with its outline, a
    // dashed line over its gaps): the shape is first drawn as it would look,
    // then every pixel of it is combined with the screen once, so that
    // drawing it twice with not-XOR gives back what was there.
    QRectF bounds;
    for (const Pass& pass : passes) {
        double grow = pass.stroke ? pass.pen.widthF() + 2 : 1;
        QRectF box = pass.path.boundingRect();
        for (const QLineF& l : pass.lines) box |= QRectF(l.p1(), l.p2()).normalized();
        bounds |= box.adjusted(-grow, -grow, grow, grow);
    }
    QRect area = bounds.toAlignedRect();
    const DeviceInfo& info = dc_->info();
    if (info.size.isValid()) area &= QRect(QPoint(0, 0), info.size);
    if (area.isEmpty()) return true;
    QImage layer(area.size(), QImage::Format_ARGB32);
    layer.fill(0);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing, false);
        lp.translate(-area.topLeft());
        for (const Pass& pass : passes) paint(&lp, pass);
    }
    std::map<QRgb, std::vector<QRect>> runs;
    for (int y = 0; y < layer.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        int x = 0;
        while (x < layer.width()) {
            QRgb c = row[x];
            int start = x;
            while (x < layer.width() && row[x] == c) ++x;
            if (qAlpha(c) == 255) runs[c].push_back(QRect(area.x() + start, area.y() + y, x - start, 1));
        }
    }
    for (const auto& [colour, rects] : runs) {
        QRegion region;
        region.setRects(rects.data(), static_cast<int>(rects.size()));
        p->save();
        p->setClipRegion(region, Qt::IntersectClip);
        p->setCompositionMode(mode);
        p->fillRect(region.boundingRect(), QColor::fromRgb(colour));
        p->restore();
    }
    return true;
}

// --- lines and shapes --------------------------------------------------------

// Wide lines have round ends, and paper has no pixels to leave out.
bool Port::thinOnPixels() const { return pen_.width() <= 1 && dc_ && dc_->isRaster(); }

Point Port::moveTo(int x, int y) {
    Point old = cur_;
    cur_ = {x, y};
    dashDone_ = 0;
    return old;
}

bool Port::lineTo(int x, int y) {
    Point from = cur_;
    cur_ = {x, y};
    if (!isOpen()) return false;
    if (thinSolidOnPixels()) {
        const Point ends[] = {from, cur_};
        const std::pair<size_t, size_t> run{0, 2};
        const bool ok = drawThinLines(ends, &run, 1);
        dashDone_ += std::hypot(double(x - from.x), double(y - from.y));
        return ok;
    }
    std::vector<Pass> passes;
    if (thinOnPixels()) {
        const QLineF line = thinLine(from, cur_, !deviceDashes(pen_.style()).empty());
        addLineStrokes(passes, {line}, dashDone_);
    } else {
        QPainterPath path(QPointF(from.x, from.y));
        path.lineTo(x, y);
        addStroke(passes, path, dashDone_);
    }
    bool ok = paintPasses(passes);
    dashDone_ += std::hypot(double(x - from.x), double(y - from.y));
    return ok;
}

// The strokes of one line through n points, as the lines of its segments
// drawn one after the other would look: on pixels its thin lines go into
// lines, to be drawn with the others there (the device's dashes start
// afresh on each), a line with dashes that must run on from segment to
// segment into passes of its own; elsewhere its path goes into path.
void Port::addPolyline(std::vector<Pass>& passes, QPainterPath& path, std::vector<QLineF>& lines,
                       const Point* points, size_t n) {
    if (!thinOnPixels()) {
        path.moveTo(points[0].x, points[0].y);
        for (size_t i = 1; i < n; ++i) path.lineTo(points[i].x, points[i].y);
        return;
    }
    const bool dashed = !deviceDashes(pen_.style()).empty();
    if (!dashed || n == 2) {
        for (size_t i = 1; i < n; ++i) lines.push_back(thinLine(points[i - 1], points[i], dashed));
        return;
    }
    double done = 0;
    for (size_t i = 1; i < n; ++i) {
        addLineStrokes(passes, {thinLine(points[i - 1], points[i], true)}, done);
        done += std::hypot(double(points[i].x - points[i - 1].x), double(points[i].y - points[i - 1].y));
    }
}

bool Port::polyline(const std::vector<Point>& points) {
    if (points.size() < 2 || !isOpen()) return false;
    if (thinSolidOnPixels()) {
        const std::pair<size_t, size_t> run{0, points.size()};
        return drawThinLines(points.data(), &run, 1);
    }
    std::vector<Pass> passes;
    QPainterPath path;
    std::vector<QLineF> lines;
    addPolyline(passes, path, lines, points.data(), points.size());
    addStroke(passes, path, 0);
    addLineStrokes(passes, std::move(lines), 0);
    return paintPasses(passes);
}

bool Port::polyPolyline(const std::vector<Point>& points, const std::vector<int>& counts) {
    if (!isOpen()) return false;
    std::vector<std::pair<size_t, size_t>> runs;
    runs.reserve(counts.size());
    size_t at = 0;
    for (int n : counts) {
        if (n <= 0) continue;
        const size_t take = std::min(static_cast<size_t>(n), points.size() - std::min(at, points.size()));
        if (take >= 2) runs.emplace_back(at, take);
        at += take;
    }
    if (thinSolidOnPixels()) return drawThinLines(points.data(), runs.data(), runs.size());
    // With a raster operation that combines every line with what lies
    // below (not-XOR, or the mask over a dashed pen's gaps and dashes), the
    // lines are drawn one by one.
    const bool twoStrokes = !deviceDashes(pen_.style()).empty() && pen_.width() <= 1 && bkMode_ == OPAQUE;
    if (rop_ == R2_NOTXORPEN || (twoStrokes && rop_ != R2_COPYPEN)) {
        const Point cur = cur_;
        const double dashDone = dashDone_;
        bool ok = true;
        for (auto [first, n] : runs) {
            moveTo(points[first].x, points[first].y);
            for (size_t i = 1; i < n; ++i) ok = lineTo(points[first + i].x, points[first + i].y) && ok;
        }
        cur_ = cur;
        dashDone_ = dashDone;
        return ok;
    }
    // A dashed pen over an opaque background strokes every run twice, its
    // gaps and then its dashes, and runs may cross: in order, run by run.
    std::vector<Pass> passes;
    QPainterPath path;
    std::vector<QLineF> lines;
    // A thin line that ends within the device's first dash shows no gap:
    // such runs of two points (a player's own dashes) are drawn as solid
    // lines, together, which gives the same pixels; in order among the
    // others, whose gaps may cover them.
    const double firstDash = thinOnPixels() && pen_.style() != PS_NULL && !deviceDashes(pen_.style()).empty()
                                 ? deviceDashes(pen_.style()).front() * dashUnit(deviceInfo().dpiX)
                                 : 0;
    std::vector<QLineF> solid;
    if (firstDash > 0) solid.reserve(runs.size());
    else if (thinOnPixels()) lines.reserve(points.size());
    auto drawSolid = [&] {
        if (solid.empty()) return;
        QPen q = qpen();
        q.setStyle(Qt::SolidLine);
        passes.push_back({true, {}, {}, q, std::move(solid), true});
        solid.clear();
    };
    for (auto [first, n] : runs) {
        const Point a = points[first], b = points[first + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (n == 2 && dx * dx + dy * dy < firstDash * firstDash) {
            // Lines of no length draw nothing, as addLineStrokes leaves them out.
            if (!(a == b)) solid.push_back(thinLine(a, b, false));
            continue;
        }
        drawSolid();
        addPolyline(passes, path, lines, points.data() + first, n);
        if (!twoStrokes) continue;
        addStroke(passes, path, 0);
        addLineStrokes(passes, std::move(lines), 0);
        path.clear();
        lines.clear();
    }
    drawSolid();
    addStroke(passes, path, 0);
    addLineStrokes(passes, std::move(lines), 0);
    return paintPasses(passes);
}

bool Port::segments(const std::vector<Point>& ends) {
    if (!isOpen()) return false;
    const size_t n = ends.size() / 2 * 2;
    // Thin lines copied onto pixels the painter clips, solid or each ending
    // within the device's first dash (a player's own dashes), are what
    // polyPolyline draws as the painter's solid lines together.
    if (thinOnPixels() && dc_->clipsNatively() && rop_ == R2_COPYPEN && pen_.style() != PS_NULL) {
        const std::vector<double> dashes = deviceDashes(pen_.style());
        const double first = dashes.empty() ? 0 : dashes.front() * dashUnit(deviceInfo().dpiX);
        bool solid = true;
        for (size_t i = 0; i < n && !dashes.empty() && solid; i += 2) {
            const double dx = ends[i + 1].x - ends[i].x, dy = ends[i + 1].y - ends[i].y;
            solid = dx * dx + dy * dy < first * first;
        }
        if (solid) {
            QPainter* p = prepare();
            if (!p) return false;
            thread_local std::vector<QLineF> lines;
            lines.resize(n / 2);
            size_t k = 0;
            for (size_t i = 0; i < n; i += 2) {
                const Point a = ends[i], b = ends[i + 1];
                // Lines of no length draw nothing, as addLineStrokes leaves them out.
                if (a == b) continue;
                // Lines to the right or down need no move.
                lines[k++] = b.x >= a.x && b.y >= a.y ? QLineF(a.x, a.y, b.x, b.y) : thinLine(a, b, false);
            }
            lines.resize(k);
            if (dashes.empty()) return drawLinesTogether(p, lines, qpen());
            QPen q = qpen();
            q.setStyle(Qt::SolidLine);
            return drawLinesTogether(p, lines, q);
        }
    }
    return polyPolyline(ends, std::vector<int>(n / 2, 2));
}

bool Port::dashedPolyline(const std::vector<Point>& points, const std::vector<double>& dashes, double phase) {
    if (points.size() < 2 || !isOpen() || dashes.empty() || dashes.size() % 2 != 0) return false;
    QPen q = qpen();
    if (q.style() == Qt::NoPen) return true;
    // The device's own dashes would start afresh in every dash: they do not
    // show only when each dash ends within the first of them.
    if (q.style() == Qt::CustomDashLine) {
        const double first = q.dashPattern().front() * q.widthF();
        for (size_t i = 0; i < dashes.size(); i += 2)
            if (dashes[i] > first) return false;
    }
    // The pattern is given in pen widths.
    const double width = std::max(1.0, q.widthF());
    QList<qreal> pattern;
    double period = 0;
    for (double d : dashes) {
        if (!(d > 0)) return false;
        pattern << d / width;
        period += d;
    }
    q.setDashPattern(pattern);
    q.setDashOffset(std::fmod(std::max(0.0, phase), period) / width);
    QPainterPath path(QPointF(points[0].x, points[0].y));
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
    return paintPasses({{true, path, {}, q, {}, false}});
}

bool Port::polygon(const std::vector<Point>& points) {
    return polyPolygon(points, {static_cast<int>(points.size())});
}

bool Port::plainOnPixels() const {
    const bool plainBrush = brush_.style() == BS_SOLID || brush_.style() == BS_NULL;
    const bool plainPen = pen_.style() == PS_NULL || (pen_.style() == PS_SOLID && pen_.width() <= 1);
    return dc_ && dc_->isRaster() && dc_->clipsNatively() && rop_ == R2_COPYPEN && plainBrush && plainPen;
}

bool Port::plainOnPaper() const {
    if (!dc_ || dc_->info().kind != PortKind::Printer) return false;
    if (brush_.style() != BS_SOLID && brush_.style() != BS_NULL) return false;
    const Qt::PenStyle s = pen_.style() == PS_NULL ? Qt::NoPen : qpen().style();
    return s == Qt::SolidLine || s == Qt::NoPen;
}

void Port::fillRectOnPaper(QPainter* p, const Rectangle& r, ColorRef colour) const {
    if (p->pen().style() != Qt::NoPen) p->setPen(Qt::NoPen);
    const QBrush b(qcolor(colour));
    if (p->brush() != b) p->setBrush(b);
    p->drawRect(QRectF(r.left, r.top, r.width(), r.height()));
}

void Port::selectPlain(QPainter* p) const {
    p->setRenderHint(QPainter::Antialiasing, false);
    const QPen q = pen_.style() == PS_NULL ? QPen(Qt::NoPen) : qpen();
    if (p->pen() != q) p->setPen(q);
    const QBrush b = brush_.style() == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(qcolor(brush_.colour()));
    if (p->brush() != b) p->setBrush(b);
}

bool Port::polyPolygon(const std::vector<Point>& points, const std::vector<int>& counts) {
    if (!isOpen()) return false;
    // One ring: the painter's own polygon fills and outlines it with the
    // pixels of the path below, in one go.
    if (counts.size() == 1 && counts[0] >= 3 && points.size() >= 3 && plainOnPixels()) {
        QPainter* p = prepare();
        if (!p) return false;
        selectPlain(p);
        const size_t n = std::min(static_cast<size_t>(counts[0]), points.size());
        thread_local std::vector<QPoint> corners;
        corners.clear();
        for (size_t i = 0; i < n; ++i) corners.emplace_back(points[i].x, points[i].y);
        p->drawPolygon(corners.data(), static_cast<int>(n), polyFill_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        return true;
    }
    QPainterPath path;
    path.setFillRule(polyFill_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    size_t at = 0;
    for (int n : counts) {
        if (n <= 0) continue;
        size_t take = std::min(static_cast<size_t>(n), points.size() - std::min(at, points.size()));
        if (take >= 2) {
            path.moveTo(points[at].x, points[at].y);
            for (size_t i = 1; i < take; ++i) path.lineTo(points[at + i].x, points[at + i].y);
            path.closeSubpath();
        }
        at += take;
    }
    if (path.isEmpty()) return false;
    std::vector<Pass> passes;
    addFill(passes, path, brush_);
    addStroke(passes, path, 0);
    return paintPasses(passes);
}

bool Port::rectangle(int left, int top, int right, int bottom) {
    if (!isOpen()) return false;
    Rectangle r = ordered(left, top, right, bottom);
    if (r.isEmpty()) return true;
    // The painter's own rectangles give the pixels of the paths below and
    // draw far faster.
    if (plainOnPixels()) {
        QPainter* p = prepare();
        if (!p) return false;
        p->setRenderHint(QPainter::Antialiasing, false);
        if (brush_.style() == BS_SOLID) p->fillRect(QRect(r.left, r.top, r.width(), r.height()), qcolor(brush_.colour()));
        if (pen_.style() != PS_NULL) {
            const QPen q = qpen();
            if (p->pen() != q) p->setPen(q);
            if (p->brush().style() != Qt::NoBrush) p->setBrush(Qt::NoBrush);
            p->drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
        }
        return true;
    }
    // On a printed page a plain rectangle goes to the device as a
    // rectangle of its own, fill and outline each: a few bytes of the page
    // where their paths take five points.
    if (plainOnPaper() && r.width() >= 2 && r.height() >= 2) {
        const bool filled = brush_.style() == BS_SOLID;
        const QPen firstPen = filled ? QPen(Qt::NoPen) : qpen();
        const QBrush firstBrush = filled ? QBrush(qcolor(brush_.colour())) : QBrush(Qt::NoBrush);
        QPainter* p = prepare(&firstPen, &firstBrush);
        if (!p) return false;
        if (filled) fillRectOnPaper(p, r, brush_.colour());
        if (pen_.style() != PS_NULL) {
            const QPen& q = qpen();
            if (p->pen() != q) p->setPen(q);
            if (p->brush().style() != Qt::NoBrush) p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(r.left, r.top, r.width() - 1, r.height() - 1));
        }
        return true;
    }
    QPainterPath fill, outline;
    fill.addRect(QRectF(r.left, r.top, r.width(), r.height()));
    outline.addRect(QRectF(r.left, r.top, r.width() - 1, r.height() - 1));
    std::vector<Pass> passes;
    addFill(passes, fill, brush_);
    addStroke(passes, outline, 0);
    return paintPasses(passes);
}

bool Port::ellipse(int left, int top, int right, int bottom) {
    if (!isOpen()) return false;
    Rectangle r = ordered(left, top, right, bottom);
    if (r.width() < 2 || r.height() < 2) return true;
    QPainterPath path;
    path.addEllipse(QRectF(r.left, r.top, r.width() - 1, r.height() - 1));
    std::vector<Pass> passes;
    addFill(passes, path, brush_);
    addStroke(passes, path, 0);
    return paintPasses(passes);
}

bool Port::arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    if (!isOpen()) return false;
    Rectangle r = ordered(left, top, right, bottom);
    if (r.width() < 2 || r.height() < 2) return true;
    QRectF box(r.left, r.top, r.width() - 1, r.height() - 1);
    double rx = box.width() / 2, ry = box.height() / 2;
    QPointF c = box.center();
    // Angles of the ellipse's own parameter where the rays meet it.
    auto angleOf = [&](int x, int y) {
        return std::atan2((c.y() - y) / ry, (x - c.x()) / rx) * 180.0 / std::numbers::pi;
    };
    double start = angleOf(xs, ys), end = angleOf(xe, ye);
    double sweep = std::fmod(end - start + 720.0, 360.0);
    if (sweep <= 0) sweep = 360.0;
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    std::vector<Pass> passes;
    addStroke(passes, path, 0);
    return paintPasses(passes);
}

bool Port::fillRect(const Rectangle& r, const Brush& brush) {
    if (!isOpen()) return false;
    Rectangle o = ordered(r.left, r.top, r.right, r.bottom);
    if (brush.style() == BS_SOLID && dc_->info().kind == PortKind::Printer) {
        QPainter* p = prepare();
        if (!p) return false;
        if (!o.isEmpty()) fillRectOnPaper(p, o, brush.colour());
        return true;
    }
    QPainterPath path;
    path.addRect(QRectF(o.left, o.top, o.width(), o.height()));
    std::vector<Pass> passes;
    addFill(passes, path, brush);
    // A filled rectangle is copied whatever the raster operation.
    int rop = rop_;
    rop_ = R2_COPYPEN;
    bool ok = paintPasses(passes);
    rop_ = rop;
    return ok;
}

bool Port::paintRegion(const Region& region) { return fillRegion(region, brush_); }

bool Port::fillRegion(const Region& region, const Brush& brush) {
    if (!isOpen()) return false;
    if (region.isEmpty()) return true;
    std::vector<Pass> passes;
    addFill(passes, region.path(), brush);
    return paintPasses(passes);
}

// --- text --------------------------------------------------------------------

QFont Port::currentQFont() const {
    const int dpi = deviceInfo().dpiY;
    if (!fontMemo_.valid || fontMemo_.dpiY != dpi || !(fontMemo_.font == font_)) {
        fontMemo_.font = font_;
        fontMemo_.dpiY = dpi;
        fontMemo_.qfont = font_.qfont(dpi);
        fontMemo_.valid = true;
    }
    return fontMemo_.qfont;
}

Port::TextMeasure Port::measure(const std::string& text) const {
    const QPaintDevice* device = dc_->painter()->device();
    const int dpi = deviceInfo().dpiY;
    MeasureMemo& m = measureMemo_;
    if (m.valid && m.device == device && m.dpiY == dpi && m.text == text && m.font == font_) return m.measure;
    // The Qt text is kept with its measure: it is drawn right after.
    struct Measured {
        TextMeasure measure;
        QString text;
    };
    thread_local MeasureCache<Measured> cache;
    auto& texts = cache.of(font_, dpi, *device);
    auto known = texts.find(text);
    if (known != texts.end()) {
        m.measure = known->second.measure;
        m.qtext = known->second.text;
    } else {
        QFontMetrics fm(currentQFont(), const_cast<QPaintDevice*>(device));
        m.qtext = toQt(text);
        m.measure = {fm.horizontalAdvance(m.qtext), fm.height(), fm.ascent()};
        texts.emplace(text, Measured{m.measure, m.qtext});
    }
    m.font = font_;
    m.device = device;
    m.dpiY = dpi;
    m.text = text;
    m.valid = true;
    return m.measure;
}

QString Port::qtText(const std::string& text) const {
    if (measureMemo_.valid && measureMemo_.text == text) return measureMemo_.qtext;
    return toQt(text);
}

Size Port::textExtent(const std::string& text) const {
    if (!isOpen()) return {};
    TextMeasure m = measure(text);
    return {m.width, m.height};
}

Size Port::measureTextExtent(const std::string& text) const {
    if (isOpen()) return textExtent(text);
    DeviceInfo info = deviceInfo();
    if (!info.valid) return {};
    QImage probe = probeImage(info.dpiX, info.dpiY);
    QFontMetrics fm(font_.qfont(info.dpiY), &probe);
    return {fm.horizontalAdvance(toQt(text)), fm.height()};
}

TextMetrics Port::textMetrics() const {
    TextMetrics tm;
    if (!isOpen()) return tm;
    QFont f = currentQFont();
    QFontMetrics fm(f, dc_->painter()->device());
    tm.height = fm.height();
    tm.ascent = fm.ascent();
    tm.descent = fm.descent();
    tm.internalLeading = std::max(0, fm.height() - f.pixelSize());
    tm.externalLeading = fm.leading();
    tm.aveCharWidth = fm.averageCharWidth();
    tm.maxCharWidth = fm.maxWidth();
    tm.weight = font_.logFont().weight ? font_.logFont().weight : FW_NORMAL;
    tm.italic = font_.logFont().italic != 0;
    return tm;
}

Port::TextMeasure Port::lineMeasure() const {
    const QPaintDevice* device = dc_->painter()->device();
    const QFont f = currentQFont();
    LineMemo& l = lineMemo_;
    if (!l.valid || l.device != device || l.dpiY != fontMemo_.dpiY || !(l.font == font_)) {
        QFontMetrics fm(f, const_cast<QPaintDevice*>(device));
        l.measure = {0, fm.height(), fm.ascent()};
        l.font = font_;
        l.device = device;
        l.dpiY = fontMemo_.dpiY;
        l.valid = true;
    }
    return l.measure;
}

int Port::lineHeight() const { return isOpen() ? lineMeasure().height : 0; }

bool Port::textOut(int x, int y, const std::string& text) {
    QPainter* p = prepare();
    if (!p) return false;
    QFont f = currentQFont();
    unsigned horizontal = textAlign_ & TA_CENTER, vertical = textAlign_ & TA_BASELINE;
    // Only what places the text or its box needs it shaped before drawing.
    const bool widthNeeded = horizontal != TA_LEFT || (textAlign_ & TA_UPDATECP) || bkMode_ == OPAQUE;
    TextMeasure m = widthNeeded ? measure(text) : lineMeasure();
    const QString s = qtText(text);
    int w = m.width, h = m.height, ascent = m.ascent;
    if (textAlign_ & TA_UPDATECP) {
        x = cur_.x;
        y = cur_.y;
    }
    int dx = horizontal == TA_RIGHT ? -w : horizontal == TA_CENTER ? -w / 2 : 0;
    int top = vertical == TA_BOTTOM ? -h : vertical == TA_BASELINE ? -ascent : 0;
    double angle = font_.escapement() / 10.0;
    bool cut = clip_ && !dc_->clipsNatively();

    if (angle == 0 && !cut && p->compositionMode() == QPainter::CompositionMode_SourceOver) {
        // Upright and unclipped: drawn in place. The painter keeps the font
        // and pen, as after every drawing; a page then changes them only
        // where the texts do.
        if (bkMode_ == OPAQUE) p->fillRect(QRect(x + dx, y + top, w, h), qcolor(bkColor_));
        TextMemo& t = textMemo_;
        if (!(t.painter == p && f.isCopyOf(t.given) && p->font().isCopyOf(t.taken))) {
            if (p->font() != f) p->setFont(f);
            t.painter = p;
            t.given = f;
            t.taken = p->font();
        }
        if (!t.penValid || t.colour != textColor_) {
            t.pen = QPen(qcolor(textColor_));
            t.colour = textColor_;
            t.penValid = true;
        }
        // On paper a text takes only the colour of the pen: a line's pen
        // of that colour stays, or the page would hold both pens again
        // around every text.
        const QPen& now = p->pen();
        const bool colourOnly = dc_->info().kind == PortKind::Printer && now.style() != Qt::NoPen &&
                                now.brush().style() == Qt::SolidPattern && now.color() == t.pen.color();
        if (!colourOnly && now != t.pen) p->setPen(t.pen);
        p->drawText(QPoint(x + dx, y + top + ascent), s);
    } else {
        p->save();
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->translate(x, y);
        if (angle != 0) p->rotate(-angle);
        QPainterPath clipHere = cut ? p->transform().inverted().map(clip_->path()) : QPainterPath();
        if (bkMode_ == OPAQUE) {
            QPainterPath box;
            box.addRect(QRectF(dx, top, w, h));
            p->fillPath(cut ? box.intersected(clipHere).simplified() : box, qcolor(bkColor_));
        }
        if (cut) {
            QPainterPath glyphs;
            glyphs.addText(QPointF(dx, top + ascent), f, s);
            p->fillPath(glyphs.intersected(clipHere).simplified(), qcolor(textColor_));
        } else {
            p->setFont(f);
            p->setPen(qcolor(textColor_));
            p->drawText(QPoint(dx, top + ascent), s);
        }
        p->restore();
    }

    if (textAlign_ & TA_UPDATECP) {
        double advance = horizontal == TA_RIGHT ? -w : horizontal == TA_CENTER ? 0 : w;
        double rad = angle * std::numbers::pi / 180.0;
        cur_ = {x + static_cast<int>(std::lround(advance * std::cos(rad))),
                y - static_cast<int>(std::lround(advance * std::sin(rad)))};
    }
    return true;
}

void Port::drawTextLine(QPainter* p, int x, int y, const QString& text, int underlineAt) {
    QFont f = currentQFont();
    QFontMetrics fm(f, p->device());
    int w = fm.horizontalAdvance(text), h = fm.height();
    bool cut = clip_ && !dc_->clipsNatively();
    QPainterPath clipPath = cut ? clip_->path() : QPainterPath();
    if (bkMode_ == OPAQUE) {
        QPainterPath box;
        box.addRect(QRectF(x, y, w, h));
        p->fillPath(cut ? box.intersected(clipPath).simplified() : box, qcolor(bkColor_));
    }
    QPainterPath marks;
    if (underlineAt >= 0 && underlineAt < text.size()) {
        int ux = x + fm.horizontalAdvance(text.left(underlineAt));
        int uw = fm.horizontalAdvance(text.mid(underlineAt, 1));
        int uy = y + fm.ascent() + std::max(1, fm.underlinePos() / 2);
        marks.addRect(QRectF(ux, uy, uw, std::max(1, fm.lineWidth())));
    }
    if (cut) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(x, y + fm.ascent()), f, text);
        p->fillPath(glyphs.united(marks).intersected(clipPath).simplified(), qcolor(textColor_));
    } else {
        p->setFont(f);
        p->setPen(qcolor(textColor_));
        p->drawText(QPoint(x, y + fm.ascent()), text);
        if (!marks.isEmpty()) p->fillPath(marks, qcolor(textColor_));
    }
}

int Port::drawText(const std::string& text, Rectangle& rect, unsigned format) {
    if (!isOpen()) return 0;
    QFontMetrics fm(currentQFont(), dc_->painter()->device());
    QString all = toQt(text);
    if (format & DT_EXPANDTABS) all = expandTabs(all);
    all.remove(QLatin1Char('\r'));
    bool prefixes = !(format & DT_NOPREFIX);

    std::vector<TextLine> lines;
    QStringList paragraphs = (format & DT_SINGLELINE) ? QStringList{QString(all).replace(QLatin1Char('\n'), QLatin1Char(' '))}
                                                      : all.split(QLatin1Char('\n'));
    int width = rect.right - rect.left;
    for (const QString& paragraph : paragraphs) {
        TextLine whole = stripPrefix(paragraph, prefixes);
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.push_back(whole);
            continue;
        }
        // Greedy breaking between words; a word wider than the rectangle
        // stands alone on its line.
        const QString& t = whole.text;
        qsizetype start = 0;
        while (true) {
            qsizetype end = t.indexOf(QLatin1Char(' '), start);
            if (end < 0) end = t.size();
            while (end < t.size()) {
                qsizetype next = t.indexOf(QLatin1Char(' '), end + 1);
                if (next < 0) next = t.size();
                if (fm.horizontalAdvance(t.mid(start, next - start)) > width) break;
                end = next;
            }
            TextLine line;
            line.text = t.mid(start, end - start);
            if (whole.underlineAt >= start && whole.underlineAt < end)
                line.underlineAt = static_cast<int>(whole.underlineAt - start);
            lines.push_back(line);
            start = end;
            while (start < t.size() && t[start] == QLatin1Char(' ')) ++start;
            if (start >= t.size()) break;
        }
    }

    int lineHeight = fm.height();
    int height = static_cast<int>(lines.size()) * lineHeight;
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& l : lines) widest = std::max(widest, fm.horizontalAdvance(l.text));
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    QPainter* p = prepare();
    if (!p) return 0;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!(format & DT_NOCLIP) && dc_->clipsNatively())
        p->setClipRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), Qt::IntersectClip);
    int y = rect.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            y = rect.bottom - height;
        else if (format & DT_VCENTER)
            y = rect.top + (rect.bottom - rect.top - height) / 2;
    }
    for (const TextLine& l : lines) {
        int w = fm.horizontalAdvance(l.text);
        int x = (format & DT_RIGHT) ? rect.right - w : (format & DT_CENTER) ? rect.left + (width - w) / 2 : rect.left;
        drawTextLine(p, x, y, l.text, l.underlineAt);
        y += lineHeight;
    }
    p->restore();
    clipApplied_ = true; // restore() brought the port's clip back
    return height;
}

// --- clipping ----------------------------------------------------------------

int Port::selectClipRegion(const Region& region) {
    clip_ = region;
    clipApplied_ = false;
    return clip_->kind();
}

int Port::selectClipRegion(std::nullopt_t) {
    clip_.reset();
    clipApplied_ = false;
    return SIMPLEREGION;
}

int Port::intersectClipRect(int left, int top, int right, int bottom) {
    Region r = Region::rect(left, top, right, bottom);
    if (clip_)
        clip_->combine(*clip_, r, RGN_AND);
    else
        clip_ = r;
    clipApplied_ = false;
    return clip_->kind();
}

int Port::clipBox(Rectangle& box) const {
    DeviceInfo info = deviceInfo();
    QRect area(QPoint(0, 0), info.size);
    if (dc_ && dc_->repainting()) area &= dc_->updateRect();
    Region visible = area.isEmpty() ? Region() : Region::rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    if (clip_) visible.combine(visible, *clip_, RGN_AND);
    box = visible.box();
    return visible.kind();
}

// --- bitmaps -------------------------------------------------------------------

bool Port::bitBlt(int x, int y, int w, int h, const BitMap& source, int sx, int sy, uint32_t rop) {
    QPainter* p = prepare();
    if (!p || source.isNull()) return false;
    p->save();
    p->setCompositionMode(blitMode(rop, dc_->isRaster()));
    p->drawImage(QRect(x, y, w, h), source.image(), QRect(sx, sy, w, h));
    p->restore();
    clipApplied_ = true;
    return true;
}

bool Port::stretchBlt(const Rectangle& to, const BitMap& source, uint32_t rop) {
    QPainter* p = prepare();
    if (!p || source.isNull()) return false;
    p->save();
    p->setCompositionMode(blitMode(rop, dc_->isRaster()));
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawImage(QRect(to.left, to.top, to.width(), to.height()), source.image());
    p->restore();
    clipApplied_ = true;
    return true;
}

// --- Display -------------------------------------------------------------------

namespace {
std::function<QPaintDevice*(QWidget*)>& surfaceProvider() {
    static std::function<QPaintDevice*(QWidget*)> f;
    return f;
}
std::function<void(QWidget*)>& surfaceDrawn() {
    static std::function<void(QWidget*)> f;
    return f;
}
} // namespace

void Display::setSurfaceProvider(std::function<QPaintDevice*(QWidget*)> surface, std::function<void(QWidget*)> drawn) {
    surfaceProvider() = std::move(surface);
    surfaceDrawn() = std::move(drawn);
}

Display::Display() { open(); }

Display::Display(QWidget* window) : window_(window) { open(); }

Display::Display(QWidget* window, const QRect& updateRect) : window_(window), update_(updateRect) { open(); }

Display::Display(QWidget* window, MeasureOnly) : window_(window), measureOnly_(true) { open(); }

Display::Display(QWidget* window, QPainter& painter, const QRect& updateRect)
    : window_(window), external_(&painter), update_(updateRect) {
    open();
}

Display::~Display() { close(); }

DeviceInfo Display::describe() const {
    DeviceInfo info;
    info.kind = PortKind::Window;
    info.valid = true;
    if (window_) {
        info.dpiX = window_->logicalDpiX();
        info.dpiY = window_->logicalDpiY();
        info.size = window_->size();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        info.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
        info.dpiY = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
        info.size = screen->size();
    } else {
        info.size = QSize(1024, 768);
    }
    return info;
}

std::shared_ptr<DeviceContext> Display::createContext() {
    DeviceInfo info = describe();
    QRect whole(QPoint(0, 0), info.size);
    if (external_) {
        if (!external_->isActive()) return nullptr;
        auto dc = std::make_shared<DeviceContext>(external_, info);
        dc->setRepainting(update_.value_or(whole));
        return dc;
    }
    if (window_ && !measureOnly_ && window_->testAttribute(Qt::WA_WState_InPaintEvent)) {
        if (QPainter* p = beginPainter(painter_, window_)) {
            auto dc = std::make_shared<DeviceContext>(p, info);
            dc->setRepainting(update_.value_or(whole));
            return dc;
        }
    }
    if (window_ && !measureOnly_ && surfaceProvider()) {
        if (QPaintDevice* surface = surfaceProvider()(window_)) {
            if (QPainter* p = beginPainter(painter_, surface)) {
                onSurface_ = true;
                return std::make_shared<DeviceContext>(p, info);
            }
        }
    }
    // Nothing to paint on: the port still measures texts and knows the
    // window's size and resolution.
    scratch_ = probeImage(info.dpiX, info.dpiY);
    painter_ = std::make_unique<QPainter>(&scratch_);
    return std::make_shared<DeviceContext>(painter_.get(), info);
}

void Display::destroyContext() {
    endPainter(painter_);
    if (onSurface_) {
        onSurface_ = false;
        if (surfaceDrawn()) surfaceDrawn()(window_);
    }
}

// --- ImagePort -------------------------------------------------------------------

ImagePort::ImagePort(QImage& image, int dpi) : image_(image), dpi_(dpi > 0 ? dpi : 96) {
    setImageDpi(image_, dpi_, dpi_);
    open();
}

ImagePort::ImagePort(BitMap& bitmap) : ImagePort(bitmap.image(), 96) {}

ImagePort::~ImagePort() { close(); }

DeviceInfo ImagePort::describe() const {
    DeviceInfo info;
    info.kind = PortKind::Image;
    info.dpiX = info.dpiY = dpi_;
    info.size = image_.size();
    info.valid = !image_.isNull();
    return info;
}

std::shared_ptr<DeviceContext> ImagePort::createContext() {
    if (image_.isNull()) return nullptr;
    QPainter* p = beginPainter(painter_, &image_);
    return p ? std::make_shared<DeviceContext>(p, describe()) : nullptr;
}

void ImagePort::destroyContext() { endPainter(painter_); }

bool ImagePort::savePng(const std::string& path) const {
    // Qt would wait on a named pipe and write into a device.
    if (!notRegularProblem(path).empty()) return false;
    return image_.save(QFile::decodeName(path.c_str()), "PNG");
}

// --- SvgPort ---------------------------------------------------------------------

SvgPort::SvgPort(const std::string& path, int width, int height, int dpi)
    : own_(std::make_unique<QSvgGenerator>()), generator_(own_.get()) {
    // Without a file name the port does not open: what lies at the path is
    // no regular file.
    if (notRegularProblem(path).empty()) generator_->setFileName(QFile::decodeName(path.c_str()));
    generator_->setSize(QSize(width, height));
    generator_->setViewBox(QRect(0, 0, width, height));
    generator_->setResolution(dpi > 0 ? dpi : 96);
    open();
}

SvgPort::SvgPort(QSvgGenerator& generator) : generator_(&generator) { open(); }

SvgPort::~SvgPort() { close(); }

DeviceInfo SvgPort::describe() const {
    DeviceInfo info;
    info.kind = PortKind::Svg;
    info.dpiX = info.dpiY = generator_->resolution();
    info.size = generator_->size();
    info.valid = true;
    return info;
}

std::shared_ptr<DeviceContext> SvgPort::createContext() {
    QPainter* p = beginPainter(painter_, generator_);
    return p ? std::make_shared<DeviceContext>(p, describe()) : nullptr;
}

void SvgPort::destroyContext() { endPainter(painter_); }

// --- PainterPort -------------------------------------------------------------------

PainterPort::PainterPort(QPainter& painter, PortKind kind, int dpiX, int dpiY, QSize size) : painter_(painter) {
    info_.kind = kind;
    info_.dpiX = dpiX;
    info_.dpiY = dpiY;
    info_.size = size;
    info_.physicalSize = size;
    info_.valid = true;
    open();
}

PainterPort::~PainterPort() { close(); }

std::shared_ptr<DeviceContext> PainterPort::createContext() {
    if (!painter_.isActive()) return nullptr;
    return std::make_shared<DeviceContext>(&painter_, info_);
}
