// The drawing layer first: it keeps the name Display free of Qt's X11 type.
#include "platform/views/port.h"
#include "platform/views/window.h"

#include "platform/views/control.h"
#include "platform/views/hotkeys.h"
#include "platform/views/keycodes.h"
#include "platform/views/windowframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

// Maps widgets to their windows. The client and the frame or top-level widget of one window have
// separate entries with the same value; detachWidgets() takes them out again.
std::unordered_map<const QObject*, Window*>& widgetWindows() {
    static std::unordered_map<const QObject*, Window*> map;
    return map;
}

// Holds the address of each Window between constructor and destructor, so that isAlive() can test
// a pointer without following it.
std::unordered_set<const Window*>& liveWindows() {
    static std::unordered_set<const Window*> set;
    return set;
}

// The window that took the mouse with captureMouse(). It is a plain pointer, so the destructor
// clears it.
Window* captured = nullptr;
// Events being delivered to windows of ours: a window deleted while one is
// delivered leaves its widget to be deleted by the event loop.
int eventDepth = 0;
// Top-level windows are stamped when they are shown or raised, so that a
// picture of them can stack them as the screen does.
qint64 raised = 0;
void stampRaised(QWidget* w) { w->setProperty("vekRaised", ++raised); }

} // namespace

// Delivers the events of a window's widgets to the window; parented to the
// client widget so that it lives exactly as long as it.
class WindowEvents : public QObject {
public:
    WindowEvents(Window* window, QObject* parent) : QObject(parent), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // detachWidgets() clears window_, and the filter can outlive its window while its deletion
        // waits for the event loop. Events then go on to the widget as if there were no filter.
        if (!window_) return false;
        // The handler may destroy the window. The raised count makes the destructor put off
        // deleting the widgets and this filter, so both still exist when the call returns.
        ++eventDepth;
        bool r = window_->filterEvent(watched, event);
        --eventDepth;
        return r;
    }
    Window* window_;
};

// Where the input focus is, as the windows are told of it: by Qt for a
// person's clicks and keys, by the playback for the dialog it drives. The
// unit is a control widget or a window's client.
class FocusTracker : public QObject {
public:
    // The first call needs an existing QApplication: the constructor makes qApp its parent and
    // listens to its focusChanged signal.
    static FocusTracker& instance() {
        static FocusTracker* tracker = new FocusTracker();
        return *tracker;
    }
    // Climbs from the widget to the nearest control (it has a vekId) or registered window widget,
    // so that focus on an inner part of a control counts as focus on the control. The climb ends
    // at a top-level widget; null means no unit was found.
    static QWidget* unitOf(QWidget* w) {
        for (QWidget* u = w; u; u = u->parentWidget()) {
            if (u->property("vekId").isValid() || Window::ofWidget(u)) return u;
            if (u->isWindow()) break;
        }
        return nullptr;
    }
    // A null widget takes the focus away from the present unit. A widget that belongs to no unit
    // changes nothing, and neither does the unit that already has the focus, so repeated calls
    // send no second notice.
    void moveTo(QWidget* widget) {
        QWidget* unit = unitOf(widget);
        if (!widget && current_) {
            // The focus leaves the windows: the one that had it hears so.
            QPointer<QWidget> old = current_;
            current_ = nullptr;
            WindowEventScope scope;
            tell(old, false);
            return;
        }
        if (!unit || unit == current_.data()) return;
        QPointer<QWidget> old = current_;
        // Set before the notices go out, so that a handler asking for the focus already sees the
        // new unit.
        current_ = unit;
        WindowEventScope scope;
        if (old) tell(old, false);
        // The handler for the loss may have moved the focus elsewhere or deleted the unit; the
        // gain is then not reported.
        if (current_ == unit) tell(unit, true);
    }
    void forget(QWidget* widget) {
        // Sends no notice: the destructor calls this, when the window can no longer answer for its
        // subclass.
        if (current_ == widget) current_ = nullptr;
    }
    QWidget* current() const { return current_; }

private:
    // A window's client hears through the virtual handlers, a control through
    // notifyControlWidget(). The client test comes first, so a client that also has a vekId is
    // told as a window.
    static void tell(QWidget* unit, bool gained) {
        Window* w = Window::ofWidget(unit);
        if (w && w->clientWidget() == unit) {
            if (gained) w->onSetFocus();
            else w->onKillFocus();
        } else if (unit->property("vekId").isValid()) {
            notifyControlWidget(unit, gained ? NotifySetFocus : NotifyKillFocus);
        }
    }
    FocusTracker() : QObject(qApp) {
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now) moveTo(now); // focus that left the program: the windows keep their notion
        });
    }
    QPointer<QWidget> current_;
};

// While a scope exists, a destroyed window leaves its widget to the event loop, just as during a
// Qt event. This covers handlers called outside the event filter.
WindowEventScope::WindowEventScope() { ++eventDepth; }
WindowEventScope::~WindowEventScope() { --eventDepth; }

// Pixel placements ignore the parent's size and drop any decimals. Fractions are scaled and
// rounded, halves away from zero: x 0.5 in a parent 401 wide gives 200.5 and so 201.
WindowRect WindowPlace::in(int parentWidth, int parentHeight) const {
    if (!fractional)
        return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
    return {static_cast<int>(std::lround(x * parentWidth)), static_cast<int>(std::lround(y * parentHeight)),
            static_cast<int>(std::lround(width * parentWidth)),
            static_cast<int>(std::lround(height * parentHeight))};
}

int systemMetric(int which) {
    QStyle* style = QApplication::style();
    switch (which) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        QScreen* s = QGuiApplication::primaryScreen();
        QRect g = s ? s->geometry() : QRect(0, 0, 800, 600);
        return which == SM_CXSCREEN ? g.width() : g.height();
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    case SM_CYCAPTION: return QFontMetrics(QApplication::font()).height() + 4;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFRAME:
    case SM_CYFRAME: return 3;
    // Top-level windows are sized by their client area: the window
    // system's frame is not part of it.
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 0;
    case SM_CYMENU: {
        // Measured once on a throwaway menu bar and kept for the rest of the run, so a later
        // change of font or style does not alter it.
        static int h = [] {
            QMenuBar bar;
            bar.addMenu("M");
            return bar.sizeHint().height();
        }();
        return h;
    }
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    default: return 0;
    }
}

unsigned systemColor(int which) {
    QPalette pal = QApplication::palette();
    QColor c;
    switch (which) {
    case COLOR_WINDOW: c = pal.color(QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = pal.color(QPalette::Text); break;
    case COLOR_BTNFACE: c = pal.color(QPalette::Button); break;
    case COLOR_BTNSHADOW: c = pal.color(QPalette::Dark); break;
    case COLOR_GRAYTEXT: c = pal.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_BTNTEXT: c = pal.color(QPalette::ButtonText); break;
    case COLOR_HIGHLIGHT: c = pal.color(QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: c = pal.color(QPalette::HighlightedText); break;
    case COLOR_BTNHIGHLIGHT: c = pal.color(QPalette::Light); break;
    default: c = pal.color(QPalette::Window); break;
    }
    return rgb(c.red(), c.green(), c.blue());
}

Window::Window() { liveWindows().insert(this); }

// The window leaves the live set first, so isAlive() is false during the rest. The outer widget
// and the ownership are read before detachWidgets(), and the filter is off before the widget goes,
// so no event of the dying widget reaches this object.
Window::~Window() {
    liveWindows().erase(this);
    if (client_) FocusTracker::instance().forget(client_);
    if (captured == this) {
        if (client_) client_->releaseMouse();
        captured = nullptr;
    }
    QWidget* outer = widget();
    bool owned = owned_;
    detachWidgets();
    if (outer && owned) {
        // Qt may still be working in this widget's event further up the stack. Hiding takes it off
        // the screen at once, and the event loop deletes it later.
        if (eventDepth > 0) {
            outer->hide();
            outer->deleteLater();
        } else {
            delete outer;
        }
    }
}

void Window::detachWidgets() {
    if (events_) {
        // Cleared first, because a filter deleted later may still be called until then.
        static_cast<WindowEvents*>(events_.data())->window_ = nullptr;
        if (client_) client_->removeEventFilter(events_);
        if (widget() && widget() != client_.data()) widget()->removeEventFilter(events_);
        // Owned widgets take their filter with them; a borrowed one keeps living.
        if (!owned_) {
            if (eventDepth > 0) events_->deleteLater();
            else delete events_.data();
        }
        events_ = nullptr;
    }
    if (frame_) frame()->orphan();
    for (const QObject* w : {static_cast<const QObject*>(client_.data()), static_cast<const QObject*>(frame_.data()),
                             static_cast<const QObject*>(top_.data())}) {
        auto it = widgetWindows().find(w);
        // Entries that meanwhile name another window stay: attaching a second window to the same
        // widget overwrites the entry.
        if (w && it != widgetWindows().end() && it->second == this) widgetWindows().erase(it);
    }
}

WindowFrame* Window::frame() const { return static_cast<WindowFrame*>(frame_.data()); }

// The outermost widget: the frame, else the given top-level widget, else the client itself.
// Placement, showing and enabling act on it, while painting, keys and the mouse belong to the
// client.
QWidget* Window::widget() const {
    if (frame_) return frame_;
    if (top_) return top_;
    return client_;
}

Window* Window::fromWidget(const QObject* w) {
    auto& map = widgetWindows();
    for (; w; w = w->parent()) {
        auto it = map.find(w);
        if (it != map.end()) return it->second;
        if (w->isWidgetType() && static_cast<const QWidget*>(w)->isWindow()) {
            // A top-level widget that is not ours ends the search.
            return nullptr;
        }
    }
    return nullptr;
}

// Matches this very widget, where fromWidget() also searches its parents.
Window* Window::ofWidget(const QObject* w) {
    auto it = widgetWindows().find(w);
    return it == widgetWindows().end() ? nullptr : it->second;
}

void Window::focusMoved(QWidget* widget) { FocusTracker::instance().moveTo(widget); }

QWidget* Window::focusWidget() { return FocusTracker::instance().current(); }

bool Window::isAlive(const Window* window) { return window && liveWindows().count(window) > 0; }

namespace {
// Ports made outside a paint event draw on the window's picture, which the
// window then shows: rubber bands drawn in mouse handlers appear at once.
void installSurfaces() {
    // The provider serves the whole program, so the first window attached installs it for all.
    static bool done = false;
    if (done) return;
    done = true;
    Display::setSurfaceProvider(
        [](QWidget* w) -> QPaintDevice* {
            Window* win = Window::ofWidget(w);
            // Frames are registered too, but the picture shows the client area, so other widgets
            // get null.
            return win && win->clientWidget() == w ? win->surface() : nullptr;
        },
        [](QWidget* w) {
            Window* win = Window::ofWidget(w);
            if (win && win->clientWidget() == w) win->surfaceDrawn();
        });
}
} // namespace

// Joins the window to its widgets: builds a frame if the style needs one, sets the parent,
// installs the event filter, then places and shows. A borrowed widget (owned false) is only
// watched; it gets no frame, new parent or placement. The top-level flag must be set before this
// call.
void Window::attach(QWidget* client, Window* parent, const WindowPlace& place, unsigned style,
                    const std::string& title, bool owned) {
    installHotKeyFilter();
    installSurfaces();
    parent_ = parent;
    style_ = style;
    title_ = title;
    owned_ = owned;
    place_ = place;
    client_ = client;
    // A top-level window gets no parent widget here even when it has a parent; that one becomes
    // its owner further down.
    QWidget* parentWidget = (parent && !topLevel_) ? parent->clientWidget() : nullptr;
    bool decorated = (style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL)) != 0;
    if (decorated && owned) {
        auto* f = new WindowFrame(this, parentWidget, style, parentWidget == nullptr);
        frame_ = f;
        widgetWindows()[f] = this;
        f->setClient(client);
        f->setTitle(toQt(title));
    } else if (owned && client->parentWidget() != parentWidget) {
        client->setParent(parentWidget);
    }
    if (topLevel_ && owned) {
        QWidget* ownerTop = parent && parent->widget() ? parent->widget()->window() : nullptr;
        // With an owner the window becomes a tool window of the owner's top-level widget,
        // otherwise an independent one. Setting the parent hides a widget, so showing has to come
        // afterwards.
        widget()->setParent(ownerTop, ownerTop ? Qt::Tool : Qt::Window);
    }
    watchWidgets(client, frame_);
    if (!parentWidget) widget()->setWindowTitle(toQt(title));
    if (owned) {
        applyPlacement();
        // Child windows and controls show with their parent; top-level
        // windows wait for show().
        if (parentWidget) widget()->show();
    }
    // Applied to the outer widget, since Qt disables the children along with it.
    if (style & WS_DISABLED) widget()->setEnabled(false);
}

// For a top-level widget the caller has already built. The window takes ownership of it, but
// leaves its title and geometry as they are.
void Window::attachTopLevel(QWidget* top, QWidget* client, Window* parent, unsigned style) {
    installHotKeyFilter();
    installSurfaces();
    parent_ = parent;
    style_ = style;
    owned_ = true;
    top_ = top;
    client_ = client;
    watchWidgets(client, top);
}

void Window::watchWidgets(QWidget* client, QWidget* outer) {
    widgetWindows()[client] = this;
    if (outer) widgetWindows()[outer] = this;
    // One filter serves both widgets, and filterEvent() tells them apart. As a child of the client
    // it is deleted with the client at the latest.
    events_ = new WindowEvents(this, client);
    client->installEventFilter(events_);
    if (outer && outer != client) outer->installEventFilter(events_);
}

void Window::setTitle(const std::string& text) {
    title_ = text;
    if (frame_) frame()->setTitle(toQt(text));
    QWidget* w = widget();
    if (w && w->isWindow()) {
        // "[*]" would be Qt's placeholder for a modified mark.
        QString t = toQt(text);
        t.replace("[*]", "[*][*]");
        w->setWindowTitle(t);
    }
}

// Works on owned windows with a parent. The first request for a caption puts a new frame around
// the client; from then on the frame stays and just its caption is switched.
void Window::setCaptionBar(bool shown) {
    if (!client_ || !parent_ || !owned_) return;
    if (!frame_) {
        if (!shown) return;
        // Position, parent and visibility are read before the client moves into the frame, as they
        // describe its old place.
        QRect g = client_->geometry();
        QWidget* parentWidget = client_->parentWidget();
        bool visible = !client_->isHidden();
        auto* f = new WindowFrame(this, parentWidget, style_ | WS_CAPTION, false);
        frame_ = f;
        widgetWindows()[f] = this;
        // The frame is now the outer widget, so its move and close events have to reach the window
        // too.
        f->installEventFilter(events_);
        f->setClient(client_);
        f->setTitle(toQt(title_));
        placing_ = true;
        f->setGeometry(g);
        placing_ = false;
        f->setVisible(visible);
        // Changing its parent hides a widget, so the client is shown again; whether it can be seen
        // now depends on the frame.
        client_->show();
        return;
    }
    frame()->setCaption(shown);
}

void Window::show() {
    if (QWidget* w = widget()) w->show();
}

void Window::hide() {
    if (QWidget* w = widget()) w->hide();
}

// A child window answers by its own hidden flag, so it counts as visible even while its parent is
// not on the screen yet.
bool Window::isVisible() const {
    QWidget* w = widget();
    if (!w) return false;
    return w->isWindow() ? w->isVisible() : !w->isHidden();
}

void Window::enable(bool on) {
    if (QWidget* w = widget()) w->setEnabled(on);
}

bool Window::isEnabled() const {
    QWidget* w = widget();
    return w && w->isEnabled();
}

// Turns place_ into widget geometry. A child is placed within its parent's client area. A
// top-level window is measured against the parent's client area and shifted by its screen
// position, or against the primary screen when it has no parent.
void Window::applyPlacement() {
    QWidget* w = widget();
    if (!w) return;
    WindowRect r;
    if (parent_ && parent_->clientWidget() && !w->isWindow()) {
        r = place_.in(parent_->clientWidth(), parent_->clientHeight());
    } else {
        int pw = 0, ph = 0;
        int ox = 0, oy = 0;
        if (parent_ && parent_->clientWidget()) {
            pw = parent_->clientWidth();
            ph = parent_->clientHeight();
            parent_->clientToScreen(ox, oy);
        } else if (QScreen* s = QGuiApplication::primaryScreen()) {
            pw = s->geometry().width();
            ph = s->geometry().height();
        }
        r = place_.in(pw, ph);
        r.x += ox;
        r.y += oy;
    }
    // A pixel placement at 0, 0 without a size stands for no placement, so the widget keeps its
    // geometry.
    if (r.width <= 0 && r.height <= 0 && !place_.fractional && place_.x == 0 && place_.y == 0) return;
    placing_ = true;
    w->setGeometry(r.x, r.y, std::max(r.width, 0), std::max(r.height, 0));
    placing_ = false;
}

// The reverse of WindowPlace::in(): a child at x 100 in a parent 400 wide gets 0.25, so in a
// parent of 800 it is laid out at 200. A parent without a size is skipped, since it would mean
// dividing by zero.
void Window::rememberFractions() {
    if (!place_.fractional || !parent_ || !widget() || widget()->isWindow()) return;
    int pw = parent_->clientWidth(), ph = parent_->clientHeight();
    if (pw <= 0 || ph <= 0) return;
    QRect g = widget()->geometry();
    place_.x = double(g.x()) / pw;
    place_.y = double(g.y()) / ph;
    place_.width = double(g.width()) / pw;
    place_.height = double(g.height()) / ph;
}

void Window::userMovedFrame() { rememberFractions(); }

void Window::move(int x, int y, int width, int height) {
    QWidget* w = widget();
    if (!w) return;
    // A fractional window stays fractional: the new pixels are turned back into fractions and so
    // survive the parent's next resize.
    if (place_.fractional) {
        w->setGeometry(x, y, width, height);
        rememberFractions();
    } else {
        place_ = WindowPlace::pixels(x, y, width, height);
        if (w->isWindow()) {
            placing_ = true;
            // Set directly, because x and y are screen coordinates here and applyPlacement() would
            // add the owner's position to them.
            w->setGeometry(x, y, width, height);
            placing_ = false;
        } else {
            applyPlacement();
        }
    }
}

void Window::setPlacement(const WindowPlace& place) {
    place_ = place;
    applyPlacement();
}

void Window::layoutChildren() {
    if (!client_) return;
    for (QObject* o : client_->children()) {
        auto it = widgetWindows().find(o);
        if (it == widgetWindows().end()) continue;
        Window* c = it->second;
        // Pixel placements do not depend on the parent's size, so they are left alone.
        if (c->parent_ == this && c->place_.fractional && c->widget() == o) c->applyPlacement();
    }
}

WindowRect Window::rect() const {
    QWidget* w = widget();
    if (!w) return {};
    // A top-level window is reported in screen coordinates with the window system's frame, a child
    // in its parent's coordinates.
    QRect g = w->isWindow() ? w->frameGeometry() : w->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

WindowRect Window::clientRect() const { return {0, 0, clientWidth(), clientHeight()}; }

int Window::clientWidth() const { return client_ ? client_->width() : 0; }

int Window::clientHeight() const { return client_ ? client_->height() : 0; }

void Window::clientToScreen(int& x, int& y) const {
    if (!client_) return;
    QPoint p = client_->mapToGlobal(QPoint(x, y));
    x = p.x();
    y = p.y();
}

void Window::screenToClient(int& x, int& y) const {
    if (!client_) return;
    QPoint p = client_->mapFromGlobal(QPoint(x, y));
    x = p.x();
    y = p.y();
}

void Window::bringToTop() {
    QWidget* w = widget();
    if (!w) return;
    w->raise();
    if (w->isWindow()) {
        stampRaised(w);
        w->activateWindow();
        return;
    }
    if (QWidget* p = w->parentWidget()) {
        for (QObject* o : p->children()) {
            // Among child windows activation is shown by the captions: this window's frame becomes
            // active and the sibling frames inactive.
            if (auto* f = dynamic_cast<WindowFrame*>(o)) f->setActive(f == frame_.data());
        }
    }
}

void Window::invalidate() {
    // Makes the next paint event call paint() instead of copying the stored picture, which no
    // longer matches what the program wants shown.
    programDirty_ = true;
    if (client_) client_->update();
}

void Window::invalidate(const WindowRect& a) {
    programDirty_ = true;
    if (client_) client_->update(a.x, a.y, a.width, a.height);
}

void Window::updateNow() {
    programDirty_ = true;
    // Unlike update(), which queues a paint event, repaint() paints a visible widget before it
    // returns.
    if (client_) client_->repaint();
}

// Gives the picture that ports draw on outside paint events, or null for a window that does not
// paint itself. A resize or a fresh paint() makes it invalid, and the next call draws it anew.
QPaintDevice* Window::surface() {
    if (!client_ || !paints_) return nullptr;
    qreal dpr = client_->devicePixelRatioF();
    // The picture is kept in device pixels: a client of 200 by 100 at ratio 2 needs 400 by 200.
    QSize size = client_->size() * dpr;
    if (!surfaceValid_ || surface_.size() != size) {
        // The picture of what the window shows now, drawn once more.
        surface_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        surface_.setDevicePixelRatio(dpr);
        surface_.fill(client_->palette().color(QPalette::Window));
        // Tells dispatchPaint() to run paint() for this picture rather than copy from it, and to
        // leave the dirty and valid flags alone.
        rendering_ = true;
        client_->render(&surface_, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        rendering_ = false;
        surfaceValid_ = true;
    }
    return &surface_;
}

void Window::surfaceDrawn() {
    // programDirty_ stays as it is, so the paint event can show the picture with the new drawing
    // instead of calling paint() over it.
    if (client_) client_->update();
}

void Window::setFocus() {
    if (!client_) return;
    client_->setFocus(Qt::OtherFocusReason);
    // Qt may hold back the focus change while the program is not active, so the tracker is told
    // directly. If Qt has reported it already, this call does nothing.
    FocusTracker::instance().moveTo(client_);
}

bool Window::hasFocus() const { return client_ && FocusTracker::instance().current() == client_.data(); }

Window* Window::focusWindow() { return fromWidget(FocusTracker::instance().current()); }

void Window::captureMouse() {
    if (!client_) return;
    // One window holds the mouse at a time, so the previous one lets go first; isAlive() is asked
    // before its members are read.
    if (captured && captured != this && isAlive(captured) && captured->client_) captured->client_->releaseMouse();
    captured = this;
    client_->grabMouse();
}

void Window::releaseMouse() {
    if (captured != this) return;
    captured = nullptr;
    if (client_) client_->releaseMouse();
}

bool Window::hasCapture() const { return captured == this; }

Window* Window::captureWindow() { return captured; }

void Window::close() {
    if (QWidget* w = widget()) w->close();
}

// The default handlers return 0 for not handled, so the event goes on to Qt unless takesAllKeys_
// stops it.
int Window::paint(Port&) { return 0; }
int Window::resized(int, int) { return 0; }
int Window::moved(int, int) { return 0; }
int Window::keyDown(int) { return 0; }
int Window::keyUp(int) { return 0; }
int Window::character(int) { return 0; }
int Window::mouseDown(int, int, int) { return 0; }
int Window::mouseUp(int, int, int) { return 0; }
int Window::mouseMove(int, int, int) { return 0; }
int Window::doubleClick(int, int, int) { return 0; }
int Window::rightDown(int, int, int) { return 0; }
int Window::rightUp(int, int, int) { return 0; }
int Window::activated() { return 0; }
// A nonzero answer refuses the close and the window stays open.
int Window::closeRequest() { return 0; }
int Window::command(int, int) { return 0; }
int Window::onSetFocus() { return 0; }
int Window::onKillFocus() { return 0; }

void Window::dispatchPaint(QEvent* event) {
    auto* pe = static_cast<QPaintEvent*>(event);
    QRect r = pe->rect();
    paintRect_ = {r.x(), r.y(), r.width(), r.height()};
    // Nothing was invalidated by the program, so the stored picture is enough, and paint() is not
    // called.
    if (!rendering_ && surfaceValid_ && !programDirty_) {
        // The picture holds what was drawn outside paint events too.
        QPainter p(client_);
        // The target is in widget units, the source in picture pixels: at ratio 2 the area 10, 10
        // of size 20 by 20 is read from 20, 20 with size 40 by 40.
        p.drawImage(r, surface_, QRectF(QPointF(r.topLeft()) * surface_.devicePixelRatio(),
                                        QSizeF(r.size()) * surface_.devicePixelRatio()));
        return;
    }
    if (!rendering_) {
        // Cleared before paint() runs, so that an invalidate() made while painting still counts
        // for the next event. The picture is now out of date, as paint() draws straight on the
        // client.
        programDirty_ = false;
        surfaceValid_ = false;
    }
    Display port(client_, r);
    paint(port);
}

bool Window::keyEvent(QEvent* event) { return dispatchKey(event); }

bool Window::dispatchKey(QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    int code = keyCodeFromEvent(*ke);
    if (event->type() == QEvent::KeyRelease) {
        // Qt reports a release for each repeat of a held key; keyUp() hears just the real one.
        if (ke->isAutoRepeat()) return takesAllKeys_;
        return keyUp(code) || takesAllKeys_;
    }
    QPointer<QWidget> alive(client_.data());
    bool handled = keyDown(code) != 0;
    // keyDown() may have destroyed this window, so no member may be read before this test. True
    // ends the event here.
    if (!alive || !isAlive(this)) return true;
    QString text = ke->text();
    if (!text.isEmpty()) {
        std::string ch = fromQt(text.left(1));
        // character() is called even when keyDown() handled the key, hence its place before the
        // ||. The cast keeps bytes above 127 positive: 0xE4 arrives as 228, not −28.
        if (!ch.empty()) handled = character(static_cast<unsigned char>(ch[0])) != 0 || handled;
    }
    return handled || takesAllKeys_;
}

bool Window::dispatchMouse(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    QPoint p = me->position().toPoint();
    int keys = modifierFlags(me->modifiers());
    // buttons() is the state after the event, so a left press carries KEY_LBUTTON and the matching
    // release does not.
    if (me->buttons() & Qt::LeftButton) keys |= KEY_LBUTTON;
    int handled = 0;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press in a child view activates it before the button handler runs. activated() may
        // destroy the window, hence the test after it.
        if (paints_ && parent_ && !widget()->isWindow()) {
            if (frame_ && frame()->hasCaption()) bringToTop();
            activated();
            if (!isAlive(this)) return true;
        }
        if (me->button() == Qt::LeftButton) handled = mouseDown(p.x(), p.y(), keys);
        else if (me->button() == Qt::RightButton) handled = rightDown(p.x(), p.y(), keys);
        break;
    case QEvent::MouseButtonRelease:
        if (me->button() == Qt::LeftButton) handled = mouseUp(p.x(), p.y(), keys);
        else if (me->button() == Qt::RightButton) handled = rightUp(p.x(), p.y(), keys);
        break;
    case QEvent::MouseButtonDblClick:
        if (me->button() == Qt::LeftButton) handled = doubleClick(p.x(), p.y(), keys);
        else if (me->button() == Qt::RightButton) handled = rightDown(p.x(), p.y(), keys);
        break;
    case QEvent::MouseMove: handled = mouseMove(p.x(), p.y(), keys); break;
    default: break;
    }
    return handled != 0 || takesAllKeys_;
}

// Sorts the events of both widgets: painting, size, keys and mouse count on the client, moving,
// closing and activation on the outer widget. Without a frame both are the same widget. True keeps
// the event from the widget, false lets Qt handle it as well.
bool Window::filterEvent(QObject* watched, QEvent* event) {
    bool onClient = watched == client_.data();
    bool onOuter = watched == widget();
    switch (event->type()) {
    case QEvent::Paint:
        if (onClient && paints_) {
            dispatchPaint(event);
            return true;
        }
        return false;
    case QEvent::Resize:
        if (onClient) {
            surfaceValid_ = false;
            // Children with fractional placements are laid out before resized() is called, so the
            // handler finds them in their new places.
            layoutChildren();
            auto* re = static_cast<QResizeEvent*>(event);
            resized(re->size().width(), re->size().height());
        }
        return false;
    case QEvent::Move:
        if (onOuter) {
            WindowRect r = rect();
            moved(r.x, r.y);
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (onClient) return keyEvent(event);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (onClient) return dispatchMouse(event);
        return false;
    case QEvent::Close:
        if (onOuter) {
            if (closeRequest()) {
                // Qt closes the widget unless the event is ignored; returning true keeps the
                // widget's own handler from accepting it after all.
                event->ignore();
                return true;
            }
        }
        return false;
    case QEvent::WindowActivate:
        // Child windows get no such event from Qt; dispatchMouse() calls activated() for them on a
        // press.
        if (onOuter && widget()->isWindow()) activated();
        return false;
    case QEvent::Show:
        if (onOuter && widget()->isWindow()) stampRaised(widget());
        return false;
    default: return false;
    }
}
