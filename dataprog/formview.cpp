#include "dataprog/formview.h"

#include "dataprog/dgformview.h"
#include "forms/field.h"
#include "forms/form.h"
#include "forms/formport.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "graphics/saturate.h"
#include "objbase/dbase.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"
#include "platform/views/controls.h"
#include "platform/views/keycodes.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

VEK_REGISTER_CLASS(FormView, View);

namespace {

constexpr int kMax16 = 32767;

// A ratio of two positive 16-bit numbers near num / den.
void toRatio(int64_t num, int64_t den, int16_t& n, int16_t& d) {
    num = std::max<int64_t>(num, 1);
    den = std::max<int64_t>(den, 1);
    while (num > kMax16 || den > kMax16) {
        num = (num + 1) / 2;
        den = (den + 1) / 2;
    }
    n = static_cast<int16_t>(num);
    d = static_cast<int16_t>(den);
}

} // namespace

FormView::FormView() = default;

FormView::FormView(int32_t ref, Window* parent, const WindowPlace& place, unsigned style, const std::string& title)
    : View(parent, place, style, title) {
    makeForm(ref);
    tool_ = std::make_unique<DGFormView>(this);
    if (tool_->isValid()) tool_->showModeless();
    if (ScrollBar* h = horizontalScrollBar()) h->setScrollHandler([this](int p) { scrolled(true, p); });
    if (ScrollBar* v = verticalScrollBar()) v->setScrollHandler([this](int p) { scrolled(false, p); });
    clientWidth_ = clientWidth();
    clientHeight_ = clientHeight();
    paintEnabled_ = true;
    fitWindow();
    placeToolWindow();
}

FormView::~FormView() {
    paintEnabled_ = false;
    if (tool_) {
        tool_->hide();
        tool_.reset();
    }
    form_.reset();
}

void FormView::makeForm(int32_t ref) {
    int kind = ref > 0 ? currentKindOf(ref) : -1;
    if (kind == KindForm) {
        form_ = std::make_unique<Form>(ref);
    } else if (kind == KindDrawing) {
        // A drawing is shown and printed as a form of one field of its size.
        OBaseDrawing drawing(ref);
        int w = 0, h = 0;
        drawing.size(w, h);
        form_ = std::make_unique<Form>();
        auto* field = new DrawField();
        field->setRect(0, 0, w, h);
        field->setBorder(0, 0, 0, 0, 0, 0, 0);
        field->setDrawing(&drawing);
        form_->addField(field, true);
    }
    if (!form_) return;
    // Laid out once at the screen's resolution, so that the view measures
    // before it is first painted.
    Display screen;
    form_->openPortOn(&screen);
    form_->closePort();
    measureExtent();
}

void FormView::measureExtent() {
    if (!form_) return;
    int right = 0, bottom = 0;
    for (int i = 0; i < form_->count(); ++i) {
        Field* f = form_->fieldAt(i);
        right = std::max(right, f->x() + f->width());
        bottom = std::max(bottom, f->y() + f->height());
    }
    formWidth_ = truncToShort(right);
    formHeight_ = truncToShort(bottom);
}

Window* FormView::toolWindow() const { return tool_.get(); }

// --- hooks -------------------------------------------------------------------------------------------

void FormView::setMouseDown(void* client, MouseHook hook) { down_ = {client, hook}; }
void FormView::setMouseMove(void* client, MouseHook hook) { move_ = {client, hook}; }
void FormView::setMouseUp(void* client, MouseHook hook) { up_ = {client, hook}; }
void FormView::setClick(void* client, MouseHook hook) { click_ = {client, hook}; }

int FormView::mouseDown(int x, int y, int keys) {
    if (down_.set()) down_.hook(down_.client, x, y, keys);
    return 1;
}

int FormView::mouseMove(int x, int y, int keys) {
    if (move_.set()) move_.hook(move_.client, x, y, keys);
    return 1;
}

int FormView::mouseUp(int x, int y, int keys) {
    if (up_.set()) up_.hook(up_.client, x, y, keys);
    else if (click_.set()) click_.hook(click_.client, x, y, keys);
    return 1;
}

int FormView::keyDown(int keyCode) {
    switch (keyCode & ~KEY_LBUTTON) {
    case KEY_ALT | 'R': fitWindow(); return 1;
    case KEY_ALT | 'S': zoomOne(); return 1;
    case KEY_ALT | 'Z': startZoomIn(); return 1;
    default: return 0;
    }
}

// --- coordinates ----------------------------------------------------------------------------------------

int FormView::resolution(bool vertical) const {
    if (form_ && form_->port()) return vertical ? form_->port()->resolutionY() : form_->port()->resolutionX();
    QWidget* w = clientWidget();
    return w ? (vertical ? w->logicalDpiY() : w->logicalDpiX()) : 96;
}

int FormView::pixelsToForm(int pixels, bool vertical) const {
    int dpi = std::max(resolution(vertical), 1);
    return static_cast<int>((static_cast<int64_t>(pixels) * 254 + dpi / 2) / dpi);
}

int FormView::formToPixels(int length, bool vertical) const {
    int dpi = resolution(vertical);
    return static_cast<int>((static_cast<int64_t>(length) * dpi + 127) / 254);
}

void FormView::viewToForm(int& x, int& y) const {
    if (!form_) return;
    // Pixels through the port and the zoom at once, rounded once: the
    // pixel's place on the form to the nearest tenth of a millimetre.
    auto toForm = [this](int pixels, int dpi) {
        int64_t num = std::max<int>(form_->zoomNumerator(), 1), den = std::max<int>(form_->zoomDenominator(), 1);
        int64_t q = static_cast<int64_t>(std::max(dpi, 1)) * num, p = static_cast<int64_t>(pixels) * 254 * den;
        return static_cast<int>(p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q));
    };
    x = toForm(x, resolution(false)) - form_->originX();
    y = toForm(y, resolution(true)) - form_->originY();
}

void FormView::formToView(int& x, int& y) const {
    if (!form_) return;
    x += form_->originX();
    y += form_->originY();
    form_->pointToDevice(x, y);
}

void FormView::clientInForm(int& width, int& height, bool lessBars) const {
    int pw = clientWidth(), ph = clientHeight();
    const int bw = systemMetric(SM_CXVSCROLL), bh = systemMetric(SM_CYHSCROLL);
    if (ScrollBar* v = verticalScrollBar(); v && v->isVisible()) pw += bw;
    if (ScrollBar* h = horizontalScrollBar(); h && h->isVisible()) ph += bh;
    if (lessBars) {
        if (verticalScrollBar()) pw -= bw;
        if (horizontalScrollBar()) ph -= bh;
    }
    if (tool_ && tool_->isValid() && tool_->isVisible()) pw -= tool_->widget()->width();
    width = pixelsToForm(std::max(pw, 0), false);
    height = pixelsToForm(std::max(ph, 0), true);
}

// --- zoom -------------------------------------------------------------------------------------------

void FormView::fitWindow() {
    if (!form_) return;
    measureExtent();
    int cw = 0, ch = 0;
    clientInForm(cw, ch, false);
    int16_t num = 1, den = 1;
    if (formWidth_ > 0 && formHeight_ > 0 && cw > 0 && ch > 0) {
        // The smaller of cw / fw and ch / fh, by cross-multiplication.
        if (static_cast<int64_t>(cw) * formHeight_ <= static_cast<int64_t>(ch) * formWidth_)
            toRatio(cw, formWidth_, num, den);
        else
            toRatio(ch, formHeight_, num, den);
    }
    scaleNum_ = num;
    scaleDen_ = den;
    form_->setZoom(num, den);
    form_->setOrigin(0, 0);
    updateScrollBars();
    repaint();
}

void FormView::setDrawingExtent(int width, int height) {
    if (!form_ || form_->count() != 1) return;
    auto* field = dynamic_cast<DrawField*>(form_->fieldAt(0));
    if (!field || width <= 0 || height <= 0) return;
    field->setRect(0, 0, width, height);
    fitWindow();
}

void FormView::zoomOne() {
    if (!form_) return;
    scaleNum_ = scaleDen_ = 1;
    form_->setZoom(1, 1);
    form_->setOrigin(0, 0);
    updateScrollBars();
    if (ScrollBar* h = horizontalScrollBar()) h->setPosition(0);
    if (ScrollBar* v = verticalScrollBar()) v->setPosition(0);
    repaint();
}

void FormView::zoomToRect(int x1, int y1, int x2, int y2) {
    if (!form_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int rw = x2 - x1, rh = y2 - y1;
    if (rw <= 0 || rh <= 0) return;
    form_->setZoom(1, 1);
    measureExtent();
    int cw = 0, ch = 0;
    // The zoomed rectangle needs both bars, so it is fitted to what they leave.
    clientInForm(cw, ch, true);
    cw = std::max(cw, 1);
    ch = std::max(ch, 1);
    int64_t num = 1, den = 1;
    if (static_cast<int64_t>(rh) * cw <= static_cast<int64_t>(rw) * ch) {
        num = cw;
        den = rw;
    } else {
        num = ch;
        den = rh;
    }
    // No zoom makes the form's larger side longer than the limit; taken
    // exactly, so that small forms neither divide by zero nor pass it.
    const int64_t m = std::max(formWidth_, formHeight_);
    if (m > 0 && m * num > den * kZoomLimit) {
        num = kZoomLimit;
        den = m;
    }
    toRatio(num, den, scaleNum_, scaleDen_);
    form_->setZoom(scaleNum_, scaleDen_);
    form_->setOrigin(-x1, -y1);
    updateScrollBars();
    form_->setOrigin(-x1, -y1);
    if (ScrollBar* h = horizontalScrollBar()) h->setPosition(x1);
    if (ScrollBar* v = verticalScrollBar()) v->setPosition(y1);
    repaint();
}

void FormView::startZoomIn() {
    if (!form_ || zoomingIn_) return;
    savedDown_ = down_;
    savedMove_ = move_;
    savedUp_ = up_;
    down_ = {this, &FormView::zoomDown};
    move_ = {this, &FormView::zoomMove};
    up_ = {this, &FormView::zoomUp};
    zoomingIn_ = true;
    zoomX0_ = zoomY0_ = zoomX1_ = zoomY1_ = -1;
    captureMouse();
    if (tool_)
        if (PushButton* b = tool_->button(DGFormView::IdZoomIn)) b->setState(true);
}

void FormView::zoomDown(void* view, int x, int y, int) {
    auto* v = static_cast<FormView*>(view);
    v->zoomX0_ = v->zoomX1_ = x;
    v->zoomY0_ = v->zoomY1_ = y;
    v->viewToForm(x, y);
    v->startRect(x, y);
}

void FormView::zoomMove(void* view, int x, int y, int) {
    auto* v = static_cast<FormView*>(view);
    if (!v->rect_.shown) return;
    v->zoomX1_ = x;
    v->zoomY1_ = y;
    v->viewToForm(x, y);
    v->moveRect(x, y);
}

void FormView::zoomUp(void* view, int x, int y, int) {
    auto* v = static_cast<FormView*>(view);
    bool started = v->rect_.shown;
    v->endRect();
    v->releaseMouse();
    // The client's hooks come back, so that a map still picks after a zoom.
    v->down_ = v->savedDown_;
    v->move_ = v->savedMove_;
    v->up_ = v->savedUp_;
    v->zoomingIn_ = false;
    if (v->tool_)
        if (PushButton* b = v->tool_->button(DGFormView::IdZoomIn)) b->setState(false);
    if (!started) return;
    int x0 = v->zoomX0_, y0 = v->zoomY0_;
    v->viewToForm(x0, y0);
    v->viewToForm(x, y);
    v->zoomToRect(x0, y0, x, y);
}

// --- scroll bars --------------------------------------------------------------------------------------

void FormView::updateScrollBars() {
    if (!form_ || updatingBars_) return;
    updatingBars_ = true;
    measureExtent();
    int fullW = 0, fullH = 0;
    clientInForm(fullW, fullH, false);
    const int barW = horizontalScrollBar() || verticalScrollBar() ? pixelsToForm(systemMetric(SM_CXVSCROLL), false) : 0;
    const int barH = horizontalScrollBar() || verticalScrollBar() ? pixelsToForm(systemMetric(SM_CYHSCROLL), true) : 0;
    // The extent at the zoom, against the client at 1:1.
    const int zw = form_->zoom(formWidth_), zh = form_->zoom(formHeight_);
    int availW = fullW, availH = fullH;
    bool needH = horizontalScrollBar() && zw > availW;
    if (needH) availH -= barH;
    bool needV = verticalScrollBar() && zh > availH;
    if (needV) {
        availW -= barW;
        // One bar can make the other needed.
        if (!needH && horizontalScrollBar() && zw > availW) {
            needH = true;
            availH -= barH;
        }
    }
    auto set = [](ScrollBar* bar, bool need, int extent, int client, int origin) -> int {
        if (!bar) return 0;
        int range = need ? std::max(extent - client, 0) : 0;
        bar->setRange(0, range);
        bar->setSteps(std::max(range / 16, 1), std::max(range / 4, 1));
        int position = std::clamp(-origin, 0, range);
        bar->setPosition(position);
        return -position;
    };
    int ox = set(horizontalScrollBar(), needH, formWidth_, form_->unzoom(availW), form_->originX());
    int oy = set(verticalScrollBar(), needV, formHeight_, form_->unzoom(availH), form_->originY());
    form_->setOrigin(ox, oy);
    clientWidth_ = clientWidth();
    clientHeight_ = clientHeight();
    updatingBars_ = false;
}

void FormView::scrolled(bool horizontal, int position) {
    if (!form_) return;
    if (horizontal) form_->setOrigin(-position, form_->originY());
    else form_->setOrigin(form_->originX(), -position);
    repaint();
}

// --- rubber bands ------------------------------------------------------------------------------------

void FormView::drawRubber(Port& port, const Rubber& r) const {
    int x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
    formToView(x0, y0);
    formToView(x1, y1);
    int rop = port.setROP2(R2_NOTXORPEN);
    // The rectangle dotted, the line solid.
    Pen pen = port.setPen(Pen(1, r.isRect ? PS_DOT : PS_SOLID, 0));
    if (r.isRect) {
        Brush brush = port.setBrush(Brush::null());
        port.rectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
        port.setBrush(brush);
    } else {
        port.moveTo(x0, y0);
        port.lineTo(x1, y1);
    }
    port.setPen(pen);
    port.setROP2(rop);
}

// Each step opens the window's picture before it changes the figure: the
// picture may be drawn afresh, with the figure as it stands, on opening.
void FormView::startRubber(Rubber& r, int x, int y) {
    if (r.shown) endRubber(r);
    if (!clientWidget()) return;
    Display display(clientWidget());
    r.x0 = r.x1 = truncToShort(x);
    r.y0 = r.y1 = truncToShort(y);
    r.shown = true;
    drawRubber(display, r);
}

void FormView::moveRubber(Rubber& r, int x, int y) {
    if (!r.shown || !clientWidget()) return;
    Display display(clientWidget());
    drawRubber(display, r);
    r.x1 = truncToShort(x);
    r.y1 = truncToShort(y);
    drawRubber(display, r);
}

void FormView::endRubber(Rubber& r) {
    if (!r.shown) return;
    if (clientWidget()) {
        Display display(clientWidget());
        drawRubber(display, r);
    }
    r.shown = false;
}

void FormView::startRect(int x, int y) { startRubber(rect_, x, y); }
void FormView::moveRect(int x, int y) { moveRubber(rect_, x, y); }
void FormView::endRect() { endRubber(rect_); }
void FormView::startLine(int x, int y) { startRubber(line_, x, y); }
void FormView::moveLine(int x, int y) { moveRubber(line_, x, y); }
void FormView::endLine() { endRubber(line_); }

// --- painting and printing ---------------------------------------------------------------------

void FormView::repaint() { invalidate(); }

int FormView::paint(Port& port) {
    if (!paintEnabled_ || painting_ || !form_) return 1;
    painting_ = true;
    form_->openPortOn(&port);
    form_->draw();
    form_->closePort();
    drawOverForm(port);
    if (rect_.shown) drawRubber(port, rect_);
    if (line_.shown) drawRubber(port, line_);
    painting_ = false;
    return 1;
}

int FormView::print() {
    return printAtOne([this] { return form_->print(); });
}

int FormView::print(PageTarget& pages) {
    return printAtOne([this, &pages] { return form_->print(pages); });
}

template <typename Print> int FormView::printAtOne(Print&& print) {
    if (!form_) return 0;
    const int num = form_->zoomNumerator(), den = form_->zoomDenominator();
    const int ox = form_->originX(), oy = form_->originY();
    form_->setZoom(1, 1);
    form_->setOrigin(0, 0);
    int printed = print();
    form_->setZoom(num, den);
    form_->setOrigin(ox, oy);
    // The screen's port again.
    Display screen;
    form_->openPortOn(&screen);
    form_->closePort();
    repaint();
    return printed;
}

// --- the tool window -----------------------------------------------------------------------------------

PushButton* const* FormView::createToolWindow(const char* const* texts) {
    if (!tool_) return nullptr;
    PushButton* const* buttons = tool_->addButtons(texts);
    placeToolWindow();
    return buttons;
}

void FormView::enableToolButtons(bool on) {
    if (tool_) tool_->enableStandardButtons(on);
}

void FormView::hideZoomTool() {
    if (tool_ && tool_->isValid()) tool_->hide();
}

void FormView::showZoomTool() {
    if (!tool_ || !tool_->isValid() || tool_->isVisible()) return;
    tool_->showModeless();
    placeToolWindow();
}

void FormView::placeToolWindow() {
    if (tool_) tool_->placeBeside();
}

// --- place and size ------------------------------------------------------------------------------------

void FormView::rememberFractions() {
    Window* p = parent();
    if (placing_ || !p || !widget() || widget()->isWindow()) return;
    int pw = p->clientWidth(), ph = p->clientHeight();
    if (pw <= 0 || ph <= 0) return;
    WindowRect r = rect();
    WindowPlace f = WindowPlace::fractions(double(r.x) / pw, double(r.y) / ph, double(r.width) / pw,
                                           double(r.height) / ph);
    const WindowPlace& now = placement();
    if (now.fractional && now.in(pw, ph) == f.in(pw, ph)) return;
    placing_ = true;
    setPlacement(f);
    placing_ = false;
}

int FormView::moved(int, int) {
    rememberFractions();
    placeToolWindow();
    return 1;
}

int FormView::resized(int width, int height) {
    rememberFractions();
    if (width != clientWidth_ || height != clientHeight_) {
        clientWidth_ = width;
        clientHeight_ = height;
        if (paintEnabled_) updateScrollBars();
    }
    placeToolWindow();
    return 1;
}

// --- child window ----------------------------------------------------------------------------------

namespace {
// The program whose child windows hold the view; null when none does.
OBApplView* holder(FormView& view) {
    auto* app = dynamic_cast<OBApplView*>(view.parent());
    if (!app) return nullptr;
    for (int i = 0; i < app->childWindowCount(); ++i)
        if (app->childWindowAt(i) == &view) return app;
    return nullptr;
}
} // namespace

int FormView::activated() {
    if (OBApplView* app = holder(*this)) app->activateChildWindow(this);
    return 0;
}

int FormView::closeRequest() {
    OBApplView* app = holder(*this);
    if (!app || !clientWidget()) return 0;
    // The close runs inside an event of the view's own widget (or a button
    // of its tool window): the view goes when that is over.
    QTimer::singleShot(0, clientWidget(), [app, this] {
        if (Window::isAlive(app) && holder(*this) == app) app->removeChildWindow(this);
    });
    return 1;
}
