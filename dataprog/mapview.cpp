#include "dataprog/mapview.h"

#include "forms/field.h"
#include "forms/form.h"
#include "forms/formport.h"
#include "graphics/area.h"
#include "graphics/drawfield.h"
#include "graphics/linstr.h"
#include "graphics/xycs.h"
#include "platform/core/classregistry.h"

#include <QWidget>

#include <cmath>
#include <utility>

VEK_REGISTER_CLASS(MapView, FormView);

namespace {
// The lines of a pick in progress.
constexpr ColorRef kPickColour = rgb(255, 0, 0);

// Turns every ring clockwise (y up). An area encloses what its clockwise
// rings surround, while a ring drawn the other way round is a hole (and a
// set of holes alone stands for everything outside them); a ring drawn on
// the map means what it surrounds, whichever way the user went round.
void orientClockwise(Area& area) {
    for (int s = 0; s < area.stringCount(); ++s) {
        const int n = area.pointCount(s);
        double twice = 0;
        for (int i = 0; i + 1 < n; ++i)
            twice += double(area.xAt(s, i)) * area.yAt(s, i + 1) - double(area.xAt(s, i + 1)) * area.yAt(s, i);
        if (twice <= 0) continue;
        for (int i = 0, j = n - 1; i < j; ++i, --j) {
            std::swap(*area.x(s, i), *area.x(s, j));
            std::swap(*area.y(s, i), *area.y(s, j));
        }
    }
    area.buildPolygons();
}
} // namespace

MapView::MapView() = default;

MapView::MapView(XYCoordSys* map, Window* parent, const WindowPlace& place, unsigned style, const std::string& title)
    : FormView(drawingOf(map), parent, place, style, title), map_(map) {
    if (map_) map_->clientPointer = this;
    title_ = title;
}

MapView::~MapView() {
    setPainting(false);
    area_.reset();
    polyline_.reset();
    if (map_) {
        map_->clientPointer = nullptr;
        map_.reset();
    }
}

int32_t MapView::drawingOf(XYCoordSys* map) { return map ? map->refAt(1) : 0; }

void MapView::setTitle(const std::string& text) {
    title_ = text;
    Window::setTitle(text);
}

// --- callbacks ------------------------------------------------------------------------------------------

void MapView::setClickCallback(void* client, PointCallback function) {
    click_ = {client, function};
    setClick(this, &MapView::clickHook);
}

void MapView::setRectangleCallback(void* client, PairCallback function) { rectangle_ = {client, function}; }
void MapView::setLineCallback(void* client, PairCallback function) { line_ = {client, function}; }
void MapView::setAreaCallback(void* client, AreaCallback function) { areaCallback_ = {client, function}; }
void MapView::setPolylineCallback(void* client, PolylineCallback function) { polylineCallback_ = {client, function}; }
void MapView::setPickHandler(PointCallback handler, void* client) { pick_ = {client, handler}; }

void MapView::clicked(double x, double y) {
    if (click_.set()) click_.function(x, y, click_.client);
}

void MapView::clickHook(void* view, int x, int y, int) {
    auto* v = static_cast<MapView*>(view);
    double mx = 0, my = 0;
    v->deviceToMap(x, y, mx, my);
    v->clicked(mx, my);
}

void MapView::clearPickHooks() {
    setMouseDown(nullptr, nullptr);
    setMouseMove(nullptr, nullptr);
    setMouseUp(nullptr, nullptr);
}

void MapView::nothing(void*, int, int, int) {}

// --- coordinates ----------------------------------------------------------------------------------------

void MapView::formPoint(int x, int y, int& u, int& v) const {
    u = x;
    v = y;
    viewToForm(u, v);
}

void MapView::deviceToMap(int x, int y, double& mapX, double& mapY) const {
    int u = 0, v = 0;
    formPoint(x, y, u, v);
    int fx = 0, fy = 0, fh = 0;
    if (Field* f = form_ ? form_->fieldAt(0) : nullptr) {
        fx = f->x();
        fy = f->y();
        fh = f->height();
    }
    if (!map_) {
        mapX = mapY = 0;
        return;
    }
    const XYCSParams& p = map_->params;
    // One tenth of a millimetre on paper is scale / 10000 world units.
    mapX = p.xMin + (u - fx - p.leftMargin) * p.xScale / 10000.0;
    mapY = p.yMin + (fy + fh - v - p.bottomMargin) * p.yScale / 10000.0;
}

void MapView::mapToForm(double x, double y, int& u, int& v) const {
    int fx = 0, fy = 0, fh = 0;
    if (Field* f = form_ ? form_->fieldAt(0) : nullptr) {
        fx = f->x();
        fy = f->y();
        fh = f->height();
    }
    const XYCSParams& p = map_->params;
    double du = p.xScale != 0 ? (x - p.xMin) * 10000.0 / p.xScale : 0;
    double dv = p.yScale != 0 ? (y - p.yMin) * 10000.0 / p.yScale : 0;
    u = static_cast<int>(std::lround(std::clamp(fx + p.leftMargin + du, -32768.0, 32767.0)));
    v = static_cast<int>(std::lround(std::clamp(fy + fh - p.bottomMargin - dv, -32768.0, 32767.0)));
}

// --- rectangle and line ---------------------------------------------------------------------------------

void MapView::startRectangle() {
    if (rectangle_.set()) startPair(true);
}

void MapView::startLine() {
    if (line_.set()) startPair(false);
}

void MapView::startPair(bool rect) {
    pairIsRect_ = rect;
    pairPressed_ = false;
    setMouseDown(this, &MapView::pairDown);
    setMouseMove(this, &MapView::pairMove);
    setMouseUp(this, &MapView::pairUp);
}

void MapView::pairDown(void* view, int x, int y, int) {
    auto* v = static_cast<MapView*>(view);
    v->deviceToMap(x, y, v->pickX_[0], v->pickY_[0]);
    int u = 0, w = 0;
    v->formPoint(x, y, u, w);
    if (v->pairIsRect_) v->startRect(u, w);
    else v->startLine(u, w);
    v->captureMouse();
    v->pairPressed_ = true;
}

void MapView::pairMove(void* view, int x, int y, int) {
    auto* v = static_cast<MapView*>(view);
    if (!v->pairPressed_) return;
    int u = 0, w = 0;
    v->formPoint(x, y, u, w);
    if (v->pairIsRect_) v->moveRect(u, w);
    else v->moveLine(u, w);
}

void MapView::pairUp(void* view, int x, int y, int) {
    auto* v = static_cast<MapView*>(view);
    if (!v->pairPressed_) return;
    v->pairPressed_ = false;
    v->deviceToMap(x, y, v->pickX_[1], v->pickY_[1]);
    if (v->pairIsRect_) v->endRect();
    else v->endLine();
    v->releaseMouse();
    // Once per start; the callback may start the next pick.
    v->clearPickHooks();
    Callback<PairCallback> cb = v->pairIsRect_ ? v->rectangle_ : v->line_;
    double xs[2] = {v->pickX_[0], v->pickX_[1]}, ys[2] = {v->pickY_[0], v->pickY_[1]};
    if (cb.set()) cb.function(xs, ys, cb.client);
}

// --- area and polyline ---------------------------------------------------------------------------------

void MapView::startArea() {
    if (areaCallback_.set()) startRings(AreaPick);
}

void MapView::startPolyline() {
    if (polylineCallback_.set()) startRings(PolylinePick);
}

void MapView::startRings(PickMode mode) {
    endLine();
    area_.reset();
    polyline_.reset();
    enableToolButtons(false);
    if (mode == AreaPick) {
        area_ = std::make_unique<Area>();
        area_->newString();
    } else {
        polyline_ = std::make_unique<LinStr>();
        polyline_->newString();
    }
    mode_ = mode;
    ringStartX_ = ringStartY_ = -1;
    setMouseDown(this, &MapView::ringDown);
    setMouseMove(this, &MapView::ringMove);
    // A release is no click while rings are drawn.
    setMouseUp(this, &MapView::nothing);
    repaint();
}

void MapView::ringDown(void* view, int x, int y, int) {
    auto* v = static_cast<MapView*>(view);
    LinStr* lines = v->mode_ == AreaPick ? static_cast<LinStr*>(v->area_.get()) : v->polyline_.get();
    if (!lines) return;
    int u = 0, w = 0;
    v->formPoint(x, y, u, w);
    double mx = 0, my = 0;
    v->deviceToMap(x, y, mx, my);
    if (v->ringStartX_ == -1 && v->ringStartY_ == -1) {
        v->ringStartX_ = static_cast<int16_t>(std::clamp(u, -32768, 32767));
        v->ringStartY_ = static_cast<int16_t>(std::clamp(w, -32768, 32767));
    }
    // The rubber line becomes a segment of the ring.
    v->endLine();
    v->showSegmentTo(mx, my);
    lines->addPoint(static_cast<float>(mx), static_cast<float>(my));
    v->startLine(u, w);
}

void MapView::ringMove(void* view, int x, int y, int) {
    auto* v = static_cast<MapView*>(view);
    if (!v->rubberLineShown()) return;
    int u = 0, w = 0;
    v->formPoint(x, y, u, w);
    v->moveLine(u, w);
}

void MapView::endRing() {
    if (mode_ == AreaPick && area_) {
        int last = area_->stringCount() - 1;
        endLine();
        const int points = last >= 0 ? area_->pointCount(last) : 0;
        if (points >= 3) showSegmentTo(area_->xAt(last, 0), area_->yAt(last, 0));
        area_->endString();
        // A ring too short is emptied: its lines go from the picture.
        if (points > 0 && points < 3) repaint();
        ringStartX_ = ringStartY_ = -1;
        area_->newString();
    } else if (mode_ == PolylinePick && polyline_) {
        endLine();
        polyline_->newString();
    }
    endLine();
}

int MapView::finishPick() {
    enableToolButtons(true);
    endLine();
    clearPickHooks();
    PickMode mode = mode_;
    mode_ = NoPick;
    ringStartX_ = ringStartY_ = -1;
    std::unique_ptr<Area> area = std::move(area_);
    std::unique_ptr<LinStr> polyline = std::move(polyline_);
    // The lines of the pick go with it.
    repaint();
    if (mode == PolylinePick && polyline) {
        if (polylineCallback_.set()) polylineCallback_.function(polyline.release(), polylineCallback_.client);
    } else if (mode == AreaPick && area) {
        area->endString();
        int rings = area->stringCount();
        bool enough = rings > 1 || (rings == 1 && area->pointCount(0) > 2);
        if (enough && areaCallback_.set()) {
            orientClockwise(*area);
            areaCallback_.function(area.release(), areaCallback_.client);
        }
    }
    return 0;
}

// --- the single pick ---------------------------------------------------------------------------------

void MapView::startPick() {
    if (!pick_.set()) return;
    captureMouse();
    setMouseDown(this, &MapView::nothing);
    setMouseMove(nullptr, nullptr);
    setMouseUp(this, &MapView::pickUp);
}

void MapView::pickUp(void* view, int x, int y, int) {
    auto* v = static_cast<MapView*>(view);
    v->releaseMouse();
    v->clearPickHooks();
    double mx = 0, my = 0;
    v->deviceToMap(x, y, mx, my);
    if (v->pick_.set()) v->pick_.function(mx, my, v->pick_.client);
}

// --- drawing ---------------------------------------------------------------------------------------------

void MapView::drawSegment(Port& port, double x0, double y0, double x1, double y1) const {
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    mapToForm(x0, y0, u0, v0);
    mapToForm(x1, y1, u1, v1);
    formToView(u0, v0);
    formToView(u1, v1);
    Pen pen = port.setPen(Pen(1, PS_SOLID, kPickColour));
    port.moveTo(u0, v0);
    port.lineTo(u1, v1);
    port.setPen(pen);
}

void MapView::drawPickedLines(Port& port, const LinStr& lines) const {
    for (int s = 0; s < lines.stringCount(); ++s)
        for (int i = 1; i < lines.pointCount(s); ++i)
            drawSegment(port, lines.xAt(s, i - 1), lines.yAt(s, i - 1), lines.xAt(s, i), lines.yAt(s, i));
}

void MapView::showSegmentTo(double x, double y) {
    LinStr* lines = mode_ == AreaPick ? static_cast<LinStr*>(area_.get()) : polyline_.get();
    if (!lines || !map_ || !clientWidget()) return;
    int last = lines->stringCount() - 1;
    int n = last >= 0 ? lines->pointCount(last) : 0;
    if (n < 1) return;
    Display display(clientWidget());
    drawSegment(display, lines->xAt(last, n - 1), lines->yAt(last, n - 1), x, y);
}

void MapView::drawOverForm(Port& port) {
    if (!map_) return;
    if (mode_ == AreaPick && area_) drawPickedLines(port, *area_);
    else if (mode_ == PolylinePick && polyline_) drawPickedLines(port, *polyline_);
}

void MapView::drawMark(Port& display) {
    if (!form_ || !map_ || !map_->clientWords[0]) return;
    Field* f = form_->fieldAt(0);
    if (!f || f->type() != FieldDraw) return;
    auto* field = static_cast<DrawField*>(f);
    form_->openPortOn(&display);
    FormPort* port = form_->port();
    if (port) {
        int rop = port->setROP2(R2_NOTXORPEN);
        Pen pen = port->setPen(Pen(1, PS_SOLID, 0));
        field->moveTo(map_->clientWords[1], map_->clientWords[2]);
        field->lineTo(map_->clientWords[3], map_->clientWords[4]);
        port->setPen(pen);
        port->setROP2(rop);
    }
    form_->closePort();
}

int MapView::showMark(int flag) {
    if (!map_) return 0;
    int previous = map_->clientFlag;
    if ((flag != 0) != (previous != 0) && clientWidget()) {
        // The picture is had first: made afresh, it shows the mark as the
        // flag stands now.
        Display display(clientWidget());
        map_->clientFlag = 1;
        drawMark(display);
    }
    map_->clientFlag = static_cast<int16_t>(flag);
    return previous;
}

int MapView::paint(Port& port) {
    FormView::paint(port);
    if (painting() && map_ && map_->clientFlag && map_->clientWords[0]) drawMark(port);
    return 1;
}
